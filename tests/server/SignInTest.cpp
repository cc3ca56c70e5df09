// The version check, the games-service and custom sign-ins, the user info and the nickname, against a
// real service.
#include "ServerTestSupport.h"
#include "server/Authentication.h"
#include "services/games_service/GamesService.h"

#include <random>

namespace mf::test
{
namespace
{

// Drives the manager's version check, sign-ins and nickname requests through frames and checks
// what the player would notice: recorded popups, opened pages and quits, and the local user's
// login state, id and nickname. Requests mostly go through Call or CheckVersion, which run frames
// until the callback has answered, while admin commands and stopping the service change the other
// side in between. The popup list keeps growing within a test, so later checks count on from
// earlier ones. A sign-up must come before a custom login, and the user info must be read before
// the nickname means anything.
class SignInTest : public ServerTest
{
protected:
    // (success, forced) of one version check.
    std::pair<bool, bool> CheckVersion()
    {
        // Empty until the callback runs, which keeps "no answer" apart from an answer of (false,
        // false). Without an answer the expectation below fails, and the fallback pair only lets
        // the caller go on.
        std::optional<std::pair<bool, bool>> answer;
        world().manager().CheckApplicationVersion(
            [&](bool success_, bool forced_) {
                answer = {success_, forced_};
            });
        EXPECT_TRUE(world().RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::pair{false, false});
    }

    static std::string UniqueName(const char* prefix_)
    {
        // Seeded once per process. The name is the prefix plus a number of one to eight digits
        // without padding, so names are very unlikely to repeat but not guaranteed unique.
        static std::mt19937 random(std::random_device{}());
        return prefix_ + std::to_string(random() % 100000000);
    }
};

TEST_F(SignInTest, AForcedUpdateOpensTheStorePageAndQuitsOnlyForAnotherVersionOfType2)
{
    // Another version with type 1 succeeds without forcing. This case and the next each leave out
    // one of the two conditions, so the third shows that both are needed.
    service().Admin({"set-version", "--version", "99.0.0", "--type", "1"});
    EXPECT_EQ(CheckVersion(), std::pair(true, false));
    EXPECT_TRUE(world().ui().popups.empty());

    service().Admin({"set-version", "--version", world().manager().currentVersion(), "--type", "2"});
    EXPECT_EQ(CheckVersion(), std::pair(true, false)) << "the same version never forces";
    EXPECT_TRUE(world().ui().popups.empty());

    service().Admin({"set-version", "--version", "99.0.0", "--type", "2"});
    EXPECT_EQ(CheckVersion(), std::pair(true, true));
    ASSERT_EQ(world().ui().popups.size(), 1u);
    EXPECT_EQ(world().ui().popups[0], "게임이 업데이트되었습니다. 스토어로 이동합니다.");
    EXPECT_TRUE(world().ui().openedUrls.empty()) << "nothing happens before the player closes the popup";
    // Runs the action recorded with the popup, in place of the player closing it. Only then may
    // the page open and the game quit.
    world().ui().popupActions[0]();
    ASSERT_EQ(world().ui().openedUrls.size(), 1u);
    EXPECT_EQ(world().ui().openedUrls[0],
              "https://play.google.com/store/apps/details?id=com.mergefront.game");
    EXPECT_EQ(world().ui().quits, 1);
}

TEST_F(SignInTest, ANewPlayerSignsInWithTheGamesServiceAndGetsAnAutomaticNickname)
{
    ASSERT_TRUE(world().SignInWithGamesService());
    EXPECT_TRUE(world().user().isLogin());
    EXPECT_EQ(world().user().userID(), "") << "a federated sign-in has no id of its own";
    ASSERT_NE(world().manager().authentication(), nullptr);
    EXPECT_EQ(world().manager().authentication()->status(), Authentication::Status::Success);

    // A second device sign-in answers at once, without asking the games service again.
    bool again = false;
    engine::Routine second = world().manager().Authenticate([&](bool success_) { again = success_; });
    // No frame runs between this call and the check, so the routine has to reach its callback
    // inside StartRoutine.
    world().manager().StartRoutine(std::move(second));
    EXPECT_TRUE(again);

    ASSERT_TRUE(world().Call([](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestGetUserInfo(std::move(done_)); }));
    // The title's automatic nickname: a new name until one is free, then create it.
    while (world().user().nickname().empty())
    {
        // Cuts the name to eight characters: "n12345678" becomes "n1234567".
        const std::string name = UniqueName("n").substr(0, 8);
        if (!world().Call([name](ServerManager& m_, NetworkCommand::Callback done_)
                          { m_.RequestCheckNicknameDuplication(name, std::move(done_)); }))
            continue;
        // Creation can still be refused after a passed check, and then the loop tries another
        // name. Only SetNickname here ends the loop.
        if (world().Call([name](ServerManager& m_, NetworkCommand::Callback done_)
                         { m_.RequestCreateNickname(name, std::move(done_)); }))
            world().user().SetNickname(name);
    }
    const std::string nickname = world().user().nickname();
    EXPECT_TRUE(world().ui().popups.empty());

    // The next run signs in to the same account and reads the name back.
    world().Restart();
    ASSERT_TRUE(world().SignInWithGamesService());
    // The name is empty after the sign-in alone, so the value checked below comes from the user
    // info request and not from the device.
    EXPECT_EQ(world().user().nickname(), "");
    ASSERT_TRUE(world().Call([](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestGetUserInfo(std::move(done_)); }));
    EXPECT_EQ(world().user().nickname(), nickname);
    // The player's own name counts as taken too.
    EXPECT_FALSE(world().Call([nickname](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestCheckNicknameDuplication(nickname, std::move(done_)); }))
        << "a taken name is refused";
    EXPECT_TRUE(world().ui().popups.empty()) << "nickname calls show nothing";
}

TEST_F(SignInTest, ACustomAccountSignsUpThenSignsInWithItsId)
{
    const std::string id = UniqueName("player");
    ASSERT_TRUE(world().Call([id](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestSignUp(id, "secret", std::move(done_)); }));
    EXPECT_FALSE(world().user().isLogin()) << "a sign-up does not sign in";

    // Same id with another password: the id alone decides. The second number in the popup is the
    // HTTP status, here 409 for a conflict.
    EXPECT_FALSE(world().Call([id](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestSignUp(id, "other", std::move(done_)); }));
    ASSERT_EQ(world().ui().popups.size(), 1u);
    EXPECT_EQ(world().ui().popups[0], "Server Error (11, 409)");

    EXPECT_FALSE(world().Call([id](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestLogin(LoginType::Custom, id, "wrong", std::move(done_)); }));
    ASSERT_EQ(world().ui().popups.size(), 2u);
    EXPECT_EQ(world().ui().popups[1], "Server Error (10, 401)");
    EXPECT_FALSE(world().user().isLogin());
    // A refused login must not leave the attempted id on the local user.
    EXPECT_EQ(world().user().userID(), "");

    ASSERT_TRUE(world().Call([id](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestLogin(LoginType::Custom, id, "secret", std::move(done_)); }));
    EXPECT_TRUE(world().user().isLogin());
    EXPECT_EQ(world().user().userID(), id);
    // Still the two popups of the refusals, as a successful login adds none.
    EXPECT_EQ(world().ui().popups.size(), 2u);
}

TEST_F(SignInTest, TheSignInTakesEffectInThePollAfterTheAnswer)
{
    const std::string id = UniqueName("poll");
    ASSERT_TRUE(world().Call([id](ServerManager& m_, NetworkCommand::Callback done_)
                             { m_.RequestSignUp(id, "pw", std::move(done_)); }));
    bool called = false;
    // Sent directly and not through Call, whose frames would run the manager's poll and hide the
    // state between answer and effect.
    world().manager().RequestLogin(LoginType::Custom, id, "pw", [&](bool) { called = true; });
    // Deliver answers through the client alone: the response handler runs, the callback does not.
    services::BackendClient& client = *world().manager().client();
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return client.pendingCount() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(world().user().isLogin());
    // The answer is in, yet the command stays open until the manager's next poll, which the single
    // frame below brings.
    EXPECT_EQ(world().manager().commandCount(), 1);
    world().Frame();
    EXPECT_TRUE(called);
    EXPECT_TRUE(world().user().isLogin());
    EXPECT_EQ(world().manager().commandCount(), 0);
}

TEST_F(SignInTest, SignInsWithoutAServiceFailCleanly)
{
    // The success flag starts as true so that only the callback can turn it false. No frame runs,
    // so the answer must come within TryAutoLogin itself.
    bool answered = false, success = true;
    Authentication authentication;
    authentication.TryAutoLogin(LoginType::Custom,
                                [&](bool success_) { answered = true, success = success_; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_EQ(authentication.status(), Authentication::Status::Failed);

    // Apple has no sign-in: the command still ends, failed, instead of waiting forever.
    EXPECT_FALSE(world().Call([](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestLogin(LoginType::Apple, "", "", std::move(done_)); }));
    EXPECT_FALSE(world().user().isLogin());
}

TEST_F(SignInTest, AVersionCheckWithoutTheServiceFailsWithoutAPopup)
{
    service().Stop();
    EXPECT_EQ(CheckVersion(), std::pair(false, false));
    // Checked before the games-service attempt below, so it speaks for the version check alone.
    EXPECT_TRUE(world().ui().popups.empty());
    bool device = true;
    world().Run(world().manager().Authenticate([&](bool success_) { device = success_; }));
    EXPECT_FALSE(device) << "the games service is out of reach too";
    ASSERT_TRUE(service().Start());
}

} // namespace
} // namespace mf::test
