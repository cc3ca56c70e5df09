// The logo and title scenes against a real service: the sign-in flow with and without the games
// service, the custom login form, and what a tap does at each point of the process.

#include "TitleWorld.h"
#include "app/SceneManager.h"
#include "engine/platform/Platform.h"
#include "lobby/UICustomLoginView.h"
#include "tables/StringTable.h"
#include "ui/UIManager.h"
#include "ui/UINoticeMessageView.h"

#include <cctype>
#include <random>
#include <set>

namespace mf::test
{
namespace
{

std::string UniqueName(const char* prefix_)
{
    static std::mt19937 random(std::random_device{}());
    return prefix_ + std::to_string(random() % 100000000);
}

bool NoticeShows(const UILayerTitleMain& layer_, const std::string& text_)
{
    const UINoticeMessageView* notice = layer_.noticeMessageView();
    return notice != nullptr && notice->IsActive() && layer_.noticeLabel()->text() == text_;
}

bool TouchToStartShown(const UILayerTitleMain& layer_)
{
    return layer_.touchToStart() != nullptr && layer_.touchToStart()->activeSelf();
}

// The games service signs the device in: the title needs no input until the tap that starts.
using TitleFlowTest = TitleWorld<true>;
// No games-service issuer: the platform sign-in fails and only the custom form signs in.
using TitleCustomLoginTest = TitleWorld<false>;

TEST_F(TitleFlowTest, TheLogoGivesWayToTheTitleAfterItsPlayTime)
{
    engine().LoadScene(StartScreen::SCENE_NAME);
    Frame();
    const int framesBefore = static_cast<int>(StartScreen::DEFAULT_PLAY_TIME / FRAME_SECONDS) - 2;
    for (int i = 0; i < framesBefore; ++i)
        Frame();
    EXPECT_EQ(activeScene(), StartScreen::SCENE_NAME);
    ASSERT_TRUE(RunUntil([&] { return activeScene() == TitleScene::SCENE_NAME; }));
    EXPECT_NE(Title(), nullptr);
}

TEST_F(TitleFlowTest, ANewPlayerIsSignedInNamedAndEntersOnATap)
{
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    UILayerTitleMain* layer = title->mainLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(UIManager::instance().GetLayer(UILayerType::TITLE_MAIN), layer);
    EXPECT_FALSE(TouchToStartShown(*layer));
    EXPECT_FALSE(layer->customLoginView()->IsActive());
    EXPECT_EQ(layer->versionLabel()->text(), ApplicationManager::instance()->version());
    EXPECT_EQ(SceneManager::instance().currentScene(), nullptr) << "the title never registers itself";

    ASSERT_TRUE(RunUntil([&] { return title->processComplete(); }));
    EXPECT_TRUE(user().isLogin());
    EXPECT_TRUE(TouchToStartShown(*layer));
    EXPECT_TRUE(NoticeShows(*layer, StringTable::Get(TitleScene::LOGIN_SUCCESS_STRING_ID)));
    EXPECT_TRUE(title->retryLogin());
    EXPECT_EQ(title->processStartCount(), 1);
    // The automatic nickname is created without the process waiting for it.
    ASSERT_TRUE(RunUntil([&] { return !user().nickname().empty(); }));
    EXPECT_EQ(user().nickname().size(), TitleScene::NICKNAME_LENGTH);
    EXPECT_TRUE(popups.empty());

    // The lobby is not registered here: the switch falls back to the first scene.
    ReleaseTouch();
    EXPECT_TRUE(SceneManager::instance().isSceneLoad());
    ASSERT_TRUE(RunUntil([&] { return activeScene() == StartScreen::SCENE_NAME; }));
    EXPECT_EQ(Title(), nullptr);
    EXPECT_EQ(UIManager::instance().GetLayer(UILayerType::TITLE_MAIN), nullptr);
}

TEST_F(TitleFlowTest, ATapAfterTheLoginWhileTheProcessRunsStartsItAgainFromTheVersionCheck)
{
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    // The login has answered; the user info has not.
    ASSERT_TRUE(RunUntil([&] { return title->retryLogin(); }));
    ASSERT_FALSE(title->processComplete());

    // A forced update from now on shows that the new start asks for the version again.
    service().Admin({"set-version", "--version", "99.0.0", "--type", "2"});
    title->OnTouchReleased();
    EXPECT_FALSE(title->retryLogin());
    EXPECT_EQ(title->processStartCount(), 2);
    const bool forced = RunUntil([&] { return !popups.empty(); });
    service().Admin({"set-version", "--version", engine::Platform::Version(), "--type", "1"});
    ASSERT_TRUE(forced);
    EXPECT_EQ(popups[0], "게임이 업데이트되었습니다. 스토어로 이동합니다.");
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(title->processComplete()) << "a forced update leaves the process waiting";
    EXPECT_FALSE(title->retryLogin());

    // Nothing to retry and nothing complete: a tap does nothing.
    ReleaseTouch();
    EXPECT_EQ(title->processStartCount(), 2);
    EXPECT_FALSE(SceneManager::instance().isSceneLoad());
}

TEST_F(TitleFlowTest, AnUnreachableServiceIsNamedAndAskedAgainUntilItAnswers)
{
    service().Stop();
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    UILayerTitleMain* layer = title->mainLayer();
    const std::string unreachable = StringTable::Get(TitleScene::SERVICE_UNREACHABLE_STRING_ID);
    const bool said = RunUntil([&] { return NoticeShows(*layer, unreachable); });
    // Back before anything is asserted: the other tests of the suite share the service.
    const bool restarted = service().Start();
    ASSERT_TRUE(said) << "the title must say that the service cannot be reached";
    ASSERT_TRUE(restarted);
    EXPECT_FALSE(title->processComplete());

    // No tap needed: the next check reaches the service and the sign-in goes on.
    ASSERT_TRUE(RunUntil([&] { return title->processComplete(); }));
    EXPECT_TRUE(user().isLogin());
    EXPECT_EQ(title->processStartCount(), 1);
}

TEST_F(TitleFlowTest, NicknameCandidatesAreEightFreshLowerCaseHexDigits)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
    {
        const std::string candidate = TitleScene::MakeNicknameCandidate();
        ASSERT_EQ(candidate.size(), TitleScene::NICKNAME_LENGTH);
        for (char c : candidate)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << candidate;
        seen.insert(candidate);
    }
    EXPECT_GT(seen.size(), 45u);
}

TEST_F(TitleCustomLoginTest, TheLoginButtonsAreEnabledExactlyWhenBothFieldsAreFilled)
{
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    UILayerTitleMain* layer = title->mainLayer();
    layer->ShowCustomLogin();
    UICustomLoginView* form = layer->customLoginView();
    ASSERT_TRUE(form->IsActive());

    struct Case
    {
        const char* id;
        const char* password;
        bool enabled;
    };
    const Case cases[] = {
        {"", "", false},       {"keeper", "", false}, {"", "secret", false}, {"keeper", "secret", true},
        {"keeper", "", false}, {"k", "s", true},      {"", "s", false},
    };
    for (const Case& c : cases)
    {
        form->idField()->SetValue(c.id);
        form->passwordField()->SetValue(c.password);
        EXPECT_EQ(form->joinButton()->isEnabled(), c.enabled) << c.id << " / " << c.password;
        EXPECT_EQ(form->loginButton()->isEnabled(), c.enabled) << c.id << " / " << c.password;
    }
    // Hidden and shown again, the form starts from what its fields hold.
    form->idField()->SetValue("keeper");
    form->passwordField()->SetValue("secret");
    layer->HideCustomLogin();
    form->idField()->SetValue("");
    EXPECT_TRUE(form->loginButton()->isEnabled()) << "no input handler while hidden";
    layer->ShowCustomLogin();
    EXPECT_FALSE(form->loginButton()->isEnabled());
    EXPECT_FALSE(form->joinButton()->isEnabled());
}

TEST_F(TitleCustomLoginTest, ACustomLoginReplacesTheFormByThePromptAndTheProcessCompletes)
{
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    UILayerTitleMain* layer = title->mainLayer();
    ASSERT_TRUE(RunUntil([&] { return title->retryLogin(); }));
    EXPECT_TRUE(NoticeShows(*layer, StringTable::Get(TitleScene::GOOGLE_LOGIN_FAILED_STRING_ID)));
    EXPECT_FALSE(TouchToStartShown(*layer));

    layer->ShowCustomLogin();
    UICustomLoginView* form = layer->customLoginView();
    const std::string id = UniqueName("keeper");
    form->idField()->SetValue(id);
    form->passwordField()->SetValue("wrong-first");
    form->OnClickLogin();
    ASSERT_TRUE(RunUntil([&] { return NoticeShows(*layer, UICustomLoginView::LOGIN_FAILED_TEXT); }));
    EXPECT_TRUE(form->IsActive());
    EXPECT_FALSE(TouchToStartShown(*layer));
    EXPECT_FALSE(user().isLogin());

    form->passwordField()->SetValue("lighthouse");
    form->OnClickJoin();
    ASSERT_TRUE(RunUntil([&] { return NoticeShows(*layer, UICustomLoginView::JOIN_SUCCESS_TEXT); }));
    form->OnClickJoin();
    ASSERT_TRUE(RunUntil([&] { return NoticeShows(*layer, UICustomLoginView::JOIN_FAILED_TEXT); }))
        << "the id is taken now";

    form->OnClickLogin();
    ASSERT_TRUE(RunUntil([&] { return NoticeShows(*layer, UICustomLoginView::LOGIN_SUCCESS_TEXT); }));
    EXPECT_FALSE(form->IsActive());
    EXPECT_TRUE(TouchToStartShown(*layer));
    EXPECT_TRUE(user().isLogin());
    EXPECT_EQ(user().userID(), id);

    // The process that waited for the sign-in goes on by itself.
    ASSERT_TRUE(RunUntil([&] { return title->processComplete(); }));
    EXPECT_EQ(title->processStartCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !user().nickname().empty(); }));
    ReleaseTouch();
    ASSERT_TRUE(RunUntil([&] { return activeScene() == StartScreen::SCENE_NAME; }));
}

TEST_F(TitleCustomLoginTest, ATapAfterAFailedPlatformSignInTriesAgain)
{
    TitleScene* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->retryLogin());
    title->OnTouchReleased();
    EXPECT_EQ(title->processStartCount(), 1) << "a tap before any sign-in attempt does nothing";
    ASSERT_TRUE(RunUntil([&] { return title->retryLogin(); }));

    ReleaseTouch();
    EXPECT_EQ(title->processStartCount(), 2);
    EXPECT_FALSE(title->retryLogin());
    ASSERT_TRUE(RunUntil([&] { return title->retryLogin(); }));
    EXPECT_TRUE(
        NoticeShows(*title->mainLayer(), StringTable::Get(TitleScene::GOOGLE_LOGIN_FAILED_STRING_ID)));
    EXPECT_FALSE(title->processComplete());
    EXPECT_EQ(activeScene(), TitleScene::SCENE_NAME);
}

} // namespace
} // namespace mf::test
