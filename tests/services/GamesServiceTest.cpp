// The games-service sign-in against the issuer the service hosts, and the federated sign-in it
// leads to.
#include "services/games_service/GamesService.h"

#include "services/backend_client/BackendClient.h"
#include "services/backend_client/PrivateFile.h"
#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace services::test
{

using namespace testsupport;

namespace
{

// Starts a sign-in and polls until it is answered. A refusal and a missing answer both return
// false, but a missing answer also fails the test, so EXPECT_FALSE on the result cannot pass by
// timing out.
bool AwaitSignIn(GamesService& games_)
{
    bool done = false;
    bool result = false;
    games_.Authenticate(
        [&](bool success_)
        {
            done = true;
            result = success_;
        });
    // Checked before the first Poll, so every sign-in made through this helper also proves that
    // the callback does not run inside Authenticate, even when the outcome is known at once.
    EXPECT_FALSE(done) << "answered inside the call";
    EXPECT_TRUE(PollUntil([&] { games_.Poll(); }, [&] { return done; })) << "no answer in time";
    return result;
}

GamesServiceConfig ConfigFor(const std::string& url_, const std::string& folder_)
{
    GamesServiceConfig config;
    config.url = url_;
    config.dataFolder = folder_;
    config.connectTimeoutMs = 2000;
    config.requestTimeoutMs = 5000;
    return config;
}

std::string KeyPath(const TempFolder& folder_)
{
    return folder_.path() + "/" + GamesServiceConfig::KEY_FILE_NAME;
}

} // namespace

class GamesServiceTest : public ::testing::Test
{
protected:
    // One service process is shared by the whole suite, because starting one for each test would
    // be slow. If it is not built or does not start, the pointer stays null and SetUp skips each
    // test instead of failing it.
    static void SetUpTestSuite()
    {
        if (ServiceProcess::Available())
        {
            _service = new ServiceProcess();
            if (!_service->Start())
            {
                delete _service;
                _service = nullptr;
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete _service;
        _service = nullptr;
    }
    void SetUp() override
    {
        if (_service == nullptr)
        {
            GTEST_SKIP() << "mergefront-backend is not built here";
        }
    }

    // Accounts made by one test stay known to this service in the next. The folder below is new
    // for each test, since gtest builds a fresh fixture object every time, so each test begins as
    // a new device.
    static inline ServiceProcess* _service = nullptr;
    TempFolder _folder;
};

TEST_F(GamesServiceTest, TheDeviceAccountSignsInToTheBackendWithItsIdToken)
{
    GamesService games;
    ASSERT_TRUE(games.Configure(ConfigFor(_service->url(), _folder.path())));
    games.Activate();
    // Activate alone does not sign in; until Authenticate has succeeded the token is empty.
    EXPECT_FALSE(games.isAuthenticated());
    EXPECT_EQ(games.GetIdToken(), "");
    ASSERT_TRUE(AwaitSignIn(games));
    ASSERT_TRUE(games.isAuthenticated());
    std::string token = games.GetIdToken();
    ASSERT_FALSE(token.empty());

    // The keyword struct is needed because stat is also the name of a function.
    struct stat info
    {
    };
    ASSERT_EQ(stat(KeyPath(_folder).c_str(), &info), 0);
    // The sign-in created the key file. The mask drops the file type bits, leaving the
    // permissions: read and write for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    BackendClient client(SettingsFor(_service->url(), _folder.path()));
    ASSERT_TRUE(Await(client, [&](auto done_) { client.Initialize(done_); }).IsSuccess());
    BackendResponse signIn =
        Await(client, [&](auto done_) { client.FederatedSignIn(token, "google", "", done_); });
    // FederatedSignIn only returns the response. StoreSession has to take the session from it
    // before GetUserInfo, which is refused without one.
    ASSERT_TRUE(client.StoreSession(signIn).IsSuccess()) << signIn.GetMessage();
    BackendResponse user = Await(client, [&](auto done_) { client.GetUserInfo(done_); });
    ASSERT_TRUE(user.IsSuccess());
    EXPECT_EQ(user.GetReturnValue().at("row").at("federation").as_string(), "google");
    // Copied into a string of its own, to be compared with the answer the second client gets
    // below.
    std::string gamerId(user.GetReturnValue().at("row").at("gamerId").as_string());

    // The same device signs in to the same account again, on a later start too.
    games.SignOut();
    EXPECT_FALSE(games.isAuthenticated());
    EXPECT_EQ(games.GetIdToken(), "");
    // A new object that shares nothing with the first but the data folder, so the equal account id
    // must come from the key file stored there.
    GamesService restarted;
    ASSERT_TRUE(restarted.Configure(ConfigFor(_service->url(), _folder.path())));
    restarted.Activate();
    ASSERT_TRUE(AwaitSignIn(restarted));
    // SignOut cleared the token but not the account id, so the first object can still be asked for
    // it.
    EXPECT_EQ(restarted.accountId(), games.accountId());
    BackendClient second(SettingsFor(_service->url(), ""));
    ASSERT_TRUE(Await(second, [&](auto done_) { second.Initialize(done_); }).IsSuccess());
    BackendResponse again = Await(second, [&](auto done_)
                                  { second.FederatedSignIn(restarted.GetIdToken(), "google", "", done_); });
    ASSERT_TRUE(second.StoreSession(again).IsSuccess());
    BackendResponse sameUser = Await(second, [&](auto done_) { second.GetUserInfo(done_); });
    EXPECT_EQ(sameUser.GetReturnValue().at("row").at("gamerId").as_string(), gamerId);

    // Another device is another account.
    TempFolder otherFolder;
    GamesService other;
    ASSERT_TRUE(other.Configure(ConfigFor(_service->url(), otherFolder.path())));
    other.Activate();
    ASSERT_TRUE(AwaitSignIn(other));
    EXPECT_NE(other.accountId(), games.accountId());
}

TEST_F(GamesServiceTest, CallsWhileSigningInShareTheAnswerAndASignedInDeviceNeedsNoService)
{
    // This test stops the service halfway, so it runs its own; stopping the shared one would break
    // the tests after it.
    ServiceProcess own;
    ASSERT_TRUE(own.Start());
    GamesService games;
    ASSERT_TRUE(games.Configure(ConfigFor(own.url(), _folder.path())));
    games.Activate();
    std::vector<bool> answers;
    games.Authenticate([&](bool success_) { answers.push_back(success_); });
    // No Poll has run since the first call, so this one finds a sign-in under way and joins it.
    // Both callbacks get the one result.
    games.Authenticate([&](bool success_) { answers.push_back(success_); });
    ASSERT_TRUE(PollUntil([&] { games.Poll(); }, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Signed in already: answered (later) without asking the service, which is gone now.
    own.Stop();
    EXPECT_TRUE(AwaitSignIn(games));
    games.SignOut();
    // SignOut dropped the token, so now the service has to be asked again, and it cannot be
    // reached.
    EXPECT_FALSE(AwaitSignIn(games));
}

TEST_F(GamesServiceTest, SignInFailsWithoutHarmWhenItCannotBeDone)
{
    // Not configured or not active.
    GamesService idle;
    EXPECT_FALSE(AwaitSignIn(idle));
    GamesService inactive;
    ASSERT_TRUE(inactive.Configure(ConfigFor(_service->url(), _folder.path())));
    EXPECT_FALSE(AwaitSignIn(inactive));
    // Configure itself turns down plain http to a host that is not loopback, and an empty data
    // folder, which would leave no place for the device key.
    EXPECT_FALSE(inactive.Configure(ConfigFor("http://games.example.com", _folder.path())));
    EXPECT_FALSE(inactive.Configure(ConfigFor(_service->url(), "")));

    // A key file that holds no key is not replaced: it is the player's account.
    std::string error;
    // Valid JSON whose seed cannot be decoded, so the failure comes from the key itself and not
    // from reading the file.
    ASSERT_TRUE(PrivateFile::Write(KeyPath(_folder), "{\"seed\": \"not base64!\"}", error));
    GamesService damaged;
    ASSERT_TRUE(damaged.Configure(ConfigFor(_service->url(), _folder.path())));
    damaged.Activate();
    EXPECT_FALSE(AwaitSignIn(damaged));
    // The file must be unchanged after the failed attempt. Writing a new key over it would sign
    // the player in to a different account and lose the old one for good.
    EXPECT_EQ(PrivateFile::Read(KeyPath(_folder), error).value_or(""), "{\"seed\": \"not base64!\"}");

    // A service that hosts no issuer refuses.
    ServiceProcess noIssuer(false);
    ASSERT_TRUE(noIssuer.Start());
    // A folder of its own is needed: the damaged key in the fixture's folder would make the
    // sign-in fail before the service had its say.
    TempFolder fresh;
    GamesService refused;
    ASSERT_TRUE(refused.Configure(ConfigFor(noIssuer.url(), fresh.path())));
    refused.Activate();
    EXPECT_FALSE(AwaitSignIn(refused));
    EXPECT_FALSE(refused.isAuthenticated());
}

TEST_F(GamesServiceTest, UnInitializeLeavesAFreshStateButKeepsTheDeviceKey)
{
    // The instance lives as long as the process, so whatever this test leaves in it would reach
    // later tests; hence the second UnInitialize at the end.
    GamesService& games = GamesService::instance();
    ASSERT_TRUE(games.Configure(ConfigFor(_service->url(), _folder.path())));
    games.Activate();
    ASSERT_TRUE(AwaitSignIn(games));
    // Kept now, because UnInitialize empties the id on the object.
    std::string account = games.accountId();
    games.UnInitialize();
    EXPECT_FALSE(games.isConfigured());
    EXPECT_FALSE(games.isActivated());
    EXPECT_FALSE(games.isAuthenticated());
    EXPECT_EQ(games.accountId(), "");
    // UnInitialize also dropped the configuration, so Configure and Activate are both needed
    // again. The same folder leads to the same key and so to the same account.
    ASSERT_TRUE(games.Configure(ConfigFor(_service->url(), _folder.path())));
    games.Activate();
    ASSERT_TRUE(AwaitSignIn(games));
    EXPECT_EQ(games.accountId(), account);
    games.UnInitialize();
}

} // namespace services::test
