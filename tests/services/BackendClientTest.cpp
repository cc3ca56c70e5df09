// The client against a real service process: accounts, the kept session, rows, content and ranks.
#include "services/backend_client/BackendClient.h"

#include "services/backend_client/PrivateFile.h"
#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"

#include <atomic>
#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace json = boost::json;

namespace services::test
{

using namespace testsupport;

namespace
{

// Runs BackendClient against one service process shared by the suite and checks both the answers
// and what the client keeps on disk. A test usually makes a client on its own folder, signs a new
// account up and in, sends requests through Await and unpacks the typed rows with Text, Number and
// Rows. Admin commands play the operator's part between requests. Because accounts, coupons and
// content outlive a test in the shared service, ids are built from the process id and a counter,
// such as "player4242x0" followed by "player4242x1".
std::string UniqueId(const std::string& prefix_)
{
    static std::atomic<int> counter{0};
    return prefix_ + std::to_string(getpid()) + "x" + std::to_string(counter++);
}

// Unpacks a typed string column: {"S": "abc"} gives "abc". Another type or a non-object gives "",
// so an empty result can mean a wrong type as well as empty text.
std::string Text(const json::value& typed_)
{
    const json::value* value = typed_.is_object() ? typed_.as_object().if_contains("S") : nullptr;
    return value != nullptr && value->is_string() ? std::string(value->as_string()) : "";
}

// Numbers travel as text under "N": {"N": "95"} gives "95", which is why the tests compare with
// strings. A plain JSON number under "N" gives "".
std::string Number(const json::value& typed_)
{
    const json::value* value = typed_.is_object() ? typed_.as_object().if_contains("N") : nullptr;
    return value != nullptr && value->is_string() ? std::string(value->as_string()) : "";
}

// An answer without a "rows" array gives the shared empty list, so an empty result does not prove
// success; check IsSuccess where that matters. The result is a reference, so hold the response in
// a variable when the rows are used beyond one expression.
const json::array& Rows(const BackendResponse& response_)
{
    static const json::array none;
    const json::value* rows = response_.GetReturnValue().as_object().if_contains("rows");
    return rows != nullptr && rows->is_array() ? rows->as_array() : none;
}

} // namespace

// The service is shared by the suite while the folder belongs to one test. Rows and sessions
// therefore stay apart, but service-wide state such as the version, coupons, mail and charts
// carries over into later tests.
class BackendClientTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The pointer stays null unless the service is really up, and
    // SetUp relies on that.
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
        // Deleting a null pointer does nothing, so this also holds when no service was started.
        delete _service;
        _service = nullptr;
    }

    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies can use the service
        // pointer without checking it.
        if (_service == nullptr)
        {
            GTEST_SKIP() << "mergefront-backend is not built here";
        }
    }

    // A new client for this test's user folder, initialised.
    std::unique_ptr<BackendClient> NewClient()
    {
        // Two clients made in one test share the folder, so the second finds the session the first
        // one stored. Tests use this to play a restart of the game.
        auto client = std::make_unique<BackendClient>(SettingsFor(_service->url(), _folder.path()));
        EXPECT_TRUE(Await(*client, [&](auto done_) { client->Initialize(done_); }).IsSuccess());
        return client;
    }

    // Signs a fresh custom account up and in on `client_`; its id.
    std::string SignUpAndIn(BackendClient& client_)
    {
        // EXPECT is used here because the ASSERT macros need a function that returns void, and
        // this one returns the id.
        std::string id = UniqueId("player");
        EXPECT_TRUE(
            Await(client_, [&](auto done_) { client_.CustomSignUp(id, "secret-pw", done_); }).IsSuccess());
        BackendResponse signIn =
            Await(client_, [&](auto done_) { client_.CustomSignIn(id, "secret-pw", done_); });
        // Signing in takes two steps: the request, then handing its response to StoreSession,
        // which keeps the session for later calls and later starts.
        EXPECT_TRUE(client_.StoreSession(signIn).IsSuccess()) << signIn.GetMessage();
        return id;
    }

    static inline ServiceProcess* _service = nullptr;
    TempFolder _folder;
};

TEST_F(BackendClientTest, CustomSignUpAndSignInKeepThePrivateSessionAcrossStarts)
{
    auto client = NewClient();
    std::string id = UniqueId("player");
    EXPECT_TRUE(Await(*client, [&](auto done_) { client->CustomSignUp(id, "pw-1", done_); }).IsSuccess());
    // A sign-up does not sign in.
    EXPECT_FALSE(client->hasSession());
    // Even the same password does not make a second sign-up succeed. The HTTP failure kind means
    // that the service answered and refused, unlike UNREACHABLE when nothing answers.
    BackendResponse again = Await(*client, [&](auto done_) { client->CustomSignUp(id, "pw-1", done_); });
    EXPECT_FALSE(again.IsSuccess());
    EXPECT_EQ(again.failure(), BackendFailure::HTTP);

    BackendResponse wrong = Await(*client, [&](auto done_) { client->CustomSignIn(id, "pw-2", done_); });
    EXPECT_EQ(wrong.GetStatusCode(), "401");
    // Storing a refused sign-in passes the refusal on with its status and leaves the client
    // without a session, so a caller can check the result of StoreSession alone.
    BackendResponse kept = client->StoreSession(wrong);
    EXPECT_FALSE(kept.IsSuccess());
    EXPECT_EQ(kept.GetStatusCode(), "401");
    EXPECT_FALSE(client->hasSession());

    BackendResponse signIn = Await(*client, [&](auto done_) { client->CustomSignIn(id, "pw-1", done_); });
    ASSERT_TRUE(signIn.IsSuccess()) << signIn.GetMessage();
    // The token never shows in the document the game may log.
    EXPECT_FALSE(signIn.GetReturnValue().as_object().contains("token"));
    ASSERT_TRUE(client->StoreSession(signIn).IsSuccess());
    EXPECT_TRUE(client->hasSession());

    std::string path = _folder.path() + "/" + BackendSettings::SESSION_FILE_NAME;
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask keeps only the permission bits of the mode. 0600 lets the owner read and write the
    // file and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A new start restores it and is signed in as the same account.
    client.reset();
    auto restarted = NewClient();
    EXPECT_TRUE(restarted->hasSession());
    BackendResponse info2 = Await(*restarted, [&](auto done_) { restarted->GetUserInfo(done_); });
    ASSERT_TRUE(info2.IsSuccess()) << info2.GetMessage();
    EXPECT_EQ(info2.GetReturnValue().at("row").at("id").as_string(), id);

    restarted->SignOut();
    EXPECT_FALSE(restarted->hasSession());
    // A third client on the same folder shows that signing out also ended the stored session, not
    // just the one in memory.
    EXPECT_FALSE(NewClient()->hasSession());
}

TEST_F(BackendClientTest, AStoredSessionIsDroppedWhenTheServiceEndsItOrBelongsElsewhere)
{
    SessionStore store(_folder.path(), BackendSettings::SESSION_FILE_NAME);
    std::string error;
    // Writes the session file the client will read, with a token the service never issued. The
    // expiry lies far ahead and the address matches, so the client accepts it at the start and
    // only the service can turn it down.
    ASSERT_TRUE(store.Save(StoredSession{"forgotten-token", "2999-01-01T00:00:00.000Z", "1", _service->url()},
                           error));
    auto client = NewClient();
    ASSERT_TRUE(client->hasSession());
    BackendResponse answer = Await(*client, [&](auto done_) { client->GetUserInfo(done_); });
    EXPECT_EQ(answer.GetStatusCode(), "401");
    // The 401 removes the session from memory and, as the next check shows, from disk, so a later
    // start does not try the dead token again.
    EXPECT_FALSE(client->hasSession());
    EXPECT_FALSE(PrivateFile::Read(store.path(), error).has_value());

    struct Case
    {
        const char* expiresAt;
        std::string url;
    };
    // Each case breaks one condition: the first has a good expiry but another service's address,
    // the second the right address but an expiry in the past.
    for (const Case& c : {Case{"2999-01-01T00:00:00.000Z", "http://127.0.0.1:1"},
                          Case{"2001-01-01T00:00:00.000Z", _service->url()}})
    {
        // Saved anew in each round, since the rounds expect the file to be gone afterwards, not
        // merely ignored.
        ASSERT_TRUE(store.Save(StoredSession{"token", c.expiresAt, "1", c.url}, error));
        EXPECT_FALSE(NewClient()->hasSession()) << c.expiresAt << " " << c.url;
        EXPECT_FALSE(PrivateFile::Read(store.path(), error).has_value());
    }
}

TEST_F(BackendClientTest, RowsAreInsertedUpdatedReadTypedAndDeleted)
{
    auto client = NewClient();
    SignUpAndIn(*client);
    BackendResponse empty = Await(*client, [&](auto done_) { client->GetMyRows("deck", 10, done_); });
    ASSERT_TRUE(empty.IsSuccess());
    EXPECT_TRUE(Rows(empty).empty());

    // Columns go in as plain JSON and come back typed: 7 is read as {"N": "7"}, the text under
    // "S", the nested object under "M" and its flag under "BOOL".
    json::object columns{{"gold", 120},
                         {"gem", 7},
                         {"deck_1001", json::object{{"groupID", 1001}, {"isOwned", true}}},
                         {"note", "골드"}};
    BackendResponse inserted =
        Await(*client, [&](auto done_) { client->InsertRow("money", columns, done_); });
    ASSERT_TRUE(inserted.IsSuccess()) << inserted.GetMessage();
    // The insert's inDate identifies the row; the later update and deletes need it.
    std::string inDate = inserted.GetInDate();
    ASSERT_FALSE(inDate.empty());

    BackendResponse updated = Await(*client,
                                    [&](auto done_) {
                                        // Only gold is sent. The read below expects gold 95 and
                                        // still gem 7, so an update merges columns and does not
                                        // replace the row.
                                        client->UpdateRow("money", inDate, json::object{{"gold", 95}}, done_);
                                    });
    ASSERT_TRUE(updated.IsSuccess()) << updated.GetMessage();
    // Only the insert hands out an inDate, so callers must keep that one and not take it from an
    // update.
    EXPECT_TRUE(updated.GetInDate().empty());

    BackendResponse read = Await(*client, [&](auto done_) { client->GetMyRows("money", 10, done_); });
    ASSERT_EQ(Rows(read).size(), 1u);
    const json::value& row = Rows(read)[0];
    EXPECT_EQ(Text(row.at("inDate")), inDate);
    EXPECT_EQ(Number(row.at("gold")), "95");
    EXPECT_EQ(Number(row.at("gem")), "7");
    EXPECT_EQ(Text(row.at("note")), "골드");
    EXPECT_EQ(row.at("deck_1001").at("M").at("isOwned").at("BOOL"), true);

    // Another player neither sees nor changes this row.
    auto other = std::make_unique<BackendClient>(SettingsFor(_service->url(), ""));
    ASSERT_TRUE(Await(*other, [&](auto done_) { other->Initialize(done_); }).IsSuccess());
    SignUpAndIn(*other);
    EXPECT_TRUE(Rows(Await(*other, [&](auto done_) { other->GetMyRows("money", 10, done_); })).empty());
    // Another player's row is answered like a missing one. The owner's delete below still
    // succeeds, which shows that this attempt left the row in place.
    EXPECT_EQ(Await(*other, [&](auto done_) { other->DeleteRow("money", inDate, done_); }).GetStatusCode(),
              "404");

    EXPECT_TRUE(Await(*client, [&](auto done_) { client->DeleteRow("money", inDate, done_); }).IsSuccess());
    BackendResponse gone = Await(*client,
                                 [&](auto done_) {
                                     client->UpdateRow("money", inDate, json::object{{"gold", 1}}, done_);
                                 });
    // An update of a deleted row is refused and does not create the row again.
    EXPECT_EQ(gone.GetStatusCode(), "404");
    EXPECT_EQ(gone.GetErrorCode(), "no_row");

    // Ids from outside are path segments, never path steps.
    BackendResponse odd =
        Await(*client,
              [&](auto done_) {
                  client->UpdateRow("money", "../../user", json::object{{"gold", 1}}, done_);
              });
    EXPECT_EQ(odd.GetStatusCode(), "404");
    EXPECT_EQ(Await(*client, [&](auto done_) { client->GetMyRows("nosuch", 1, done_); }).GetStatusCode(),
              "404");
}

TEST_F(BackendClientTest, NicknamesAreCheckedCreatedAndReadBack)
{
    auto client = NewClient();
    SignUpAndIn(*client);
    // Cut to 12 characters, which still leaves room for the counter: process id 4242 and counter 7
    // give "n4242x7", well under the limit.
    std::string nickname = UniqueId("n").substr(0, 12);
    EXPECT_TRUE(
        Await(*client, [&](auto done_) { client->CheckNicknameDuplication(nickname, done_); }).IsSuccess());
    EXPECT_TRUE(Await(*client, [&](auto done_) { client->CreateNickname(nickname, done_); }).IsSuccess());
    BackendResponse info = Await(*client, [&](auto done_) { client->GetUserInfo(done_); });
    EXPECT_EQ(info.GetReturnValue().at("row").at("nickname").as_string(), nickname);
    // The check does not exempt the asking player, so their own current name is refused as well.
    EXPECT_FALSE(
        Await(*client, [&](auto done_) { client->CheckNicknameDuplication(nickname, done_); }).IsSuccess());
    std::string renamed = nickname + "b";
    EXPECT_TRUE(Await(*client, [&](auto done_) { client->UpdateNickname(renamed, done_); }).IsSuccess());
    info = Await(*client, [&](auto done_) { client->GetUserInfo(done_); });
    EXPECT_EQ(info.GetReturnValue().at("row").at("nickname").as_string(), renamed);
}

TEST_F(BackendClientTest, OperatorContentReachesThePlayer)
{
    auto client = NewClient();
    SignUpAndIn(*client);

    _service->Admin({"set-version", "--version", "1.2.0", "--type", "2"});
    BackendResponse version = Await(*client, [&](auto done_) { client->GetLatestVersion(done_); });
    ASSERT_TRUE(version.IsSuccess());
    EXPECT_EQ(version.GetReturnValue().at("version").as_string(), "1.2.0");
    // Version and type arrive as plain JSON values here, not in the typed form that rows use, so
    // Text and Number would return "".
    EXPECT_EQ(version.GetReturnValue().at("type").to_number<int>(), 2);

    // A coupon is used once.
    std::string code = UniqueId("CODE");
    // The code must be new to the shared service, because a used coupon cannot be used again.
    _service->Admin({"create-coupon", "--code", code, "--uuid", "77", "--title", "Launch"});
    BackendResponse coupons = Await(*client, [&](auto done_) { client->GetCouponList(done_); });
    bool listed = false;
    // Searches the whole list, since other coupons may stand beside this one and their order is
    // not assumed.
    for (const auto& row : Rows(coupons))
    {
        listed = listed || Text(row.at("uuid")) == "77";
    }
    EXPECT_TRUE(listed);
    BackendResponse used = Await(*client, [&](auto done_) { client->UseCoupon(code, done_); });
    ASSERT_TRUE(used.IsSuccess()) << used.GetMessage();
    EXPECT_EQ(used.GetReturnValue().at("uuid").as_string(), "77");
    EXPECT_FALSE(Await(*client, [&](auto done_) { client->UseCoupon(code, done_); }).IsSuccess());
    EXPECT_EQ(Await(*client, [&](auto done_) { client->UseCoupon("no-such-code", done_); }).GetStatusCode(),
              "404");

    // Operator mail arrives once.
    _service->Admin({"post-mail", "--idx", "3001", "--count", "2", "--title", "Gift"});
    BackendResponse mail = Await(*client, [&](auto done_) { client->ReceiveAdminMail(done_); });
    ASSERT_TRUE(mail.IsSuccess());
    const json::array& items = mail.GetReturnValue().at("items").as_array();
    // Exactly one item is expected, which holds as long as no other test of this suite posts
    // operator mail to the shared service.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Text(items[0].at("item").at("M").at("Idx")), "3001");
    EXPECT_EQ(Number(items[0].at("itemCount")), "2");
    BackendResponse again = Await(*client, [&](auto done_) { client->ReceiveAdminMail(done_); });
    EXPECT_TRUE(again.GetReturnValue().at("items").as_array().empty());

    // A chart uploaded by the operator is listed and read.
    std::string chartFile = _folder.path() + "/coupon.json";
    {
        // The folder may exist already. An error is ignored here, as a missing chart would show up
        // in the checks below.
        std::error_code ignored;
        std::filesystem::create_directories(_folder.path(), ignored);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the admin command reads it.
        std::ofstream(chartFile) << R"([{"RewardID": "3001", "Serverid": "77", "Text": "Launch gift"}])";
    }
    _service->Admin({"upload-chart", "--name", "CouponReward", "--file", chartFile});
    BackendResponse charts = Await(*client, [&](auto done_) { client->GetChartList(done_); });
    std::string fileId;
    for (const auto& row : Rows(charts))
    {
        if (Text(row.at("chartName")) == "CouponReward")
        {
            // The contents are requested by this file id and not by the chart's name. It stays
            // empty when the chart is not listed, and the assertion below then stops the test.
            fileId = Number(row.at("selectedChartFileId"));
        }
    }
    ASSERT_FALSE(fileId.empty());
    BackendResponse contents = Await(*client, [&](auto done_) { client->GetChartContents(fileId, done_); });
    ASSERT_EQ(Rows(contents).size(), 1u);
    EXPECT_EQ(Text(Rows(contents)[0].at("Serverid")), "77");
    EXPECT_EQ(Await(*client, [&](auto done_) { client->GetChartContents("999999", done_); }).GetStatusCode(),
              "404");
}

TEST_F(BackendClientTest, TheRankFollowsTheMissionRowsColumn)
{
    auto client = NewClient();
    SignUpAndIn(*client);
    BackendResponse tables = Await(*client, [&](auto done_) { client->GetRealtimeRankTables(done_); });
    ASSERT_FALSE(Rows(tables).empty());
    std::string uuid = Text(Rows(tables)[0].at("uuid"));
    ASSERT_FALSE(uuid.empty());

    // Without the mission row the update is refused with 428.
    BackendResponse early =
        Await(*client, [&](auto done_)
              { client->UpdateRealtimeRank("mission", "waveRank", 12, "", testReplay, done_); });
    EXPECT_EQ(early.GetStatusCode(), "428");
    // The refused update left no rank entry behind, so asking for the player's own rank finds
    // nothing.
    EXPECT_EQ(Await(*client, [&](auto done_) { client->GetMyRealtimeRank(uuid, 1, done_); }).GetStatusCode(),
              "404");

    BackendResponse mission = Await(
        *client,
        [&](auto done_) {
            client->InsertRow("mission", json::object{{"chapter", 0}, {"stage", 0}, {"wave", 12}}, done_);
        });
    ASSERT_TRUE(mission.IsSuccess());
    // The same update now carries the mission row's inDate, and its score of 12 equals the wave
    // stored in that row.
    BackendResponse update = Await(
        *client, [&](auto done_)
        { client->UpdateRealtimeRank("mission", "waveRank", 12, mission.GetInDate(), testReplay, done_); });
    ASSERT_TRUE(update.IsSuccess()) << update.GetMessage();
    // Pending until verified: the player sees it as such, without a place.
    BackendResponse mine = Await(*client, [&](auto done_) { client->GetMyRealtimeRank(uuid, 1, done_); });
    EXPECT_TRUE(Rows(mine).empty());
    // A waiting score is reported beside the rows and not among them, so code that reads only the
    // rows would take the player for unranked.
    const json::value* pending = mine.GetReturnValue().as_object().if_contains("pending");
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(Number(pending->at("score")), "12");
    // The update's answer carries the submission id that the verdict needs. Once verified, the
    // score of 12 moves from the pending entry into a row with a place.
    _service->Admin({"verdict", "--id", std::to_string(update.GetReturnValue().at("submissionId").as_int64()),
                     "--verdict", "verified"});
    mine = Await(*client, [&](auto done_) { client->GetMyRealtimeRank(uuid, 1, done_); });
    ASSERT_EQ(Rows(mine).size(), 1u);
    EXPECT_EQ(Number(Rows(mine)[0].at("score")), "12");
    EXPECT_FALSE(Number(Rows(mine)[0].at("rank")).empty());
    BackendResponse top = Await(*client, [&](auto done_) { client->GetRealtimeRankTop(uuid, 0, 5, done_); });
    EXPECT_FALSE(Rows(top).empty());
    EXPECT_EQ(Await(*client, [&](auto done_) { client->GetMyRealtimeRank("", 1, done_); }).GetStatusCode(),
              "404");

    BackendResponse periodic = Await(*client, [&](auto done_) { client->GetPeriodicRankTables(done_); });
    ASSERT_FALSE(Rows(periodic).empty());
    // The order counts: verdict first, then the snapshot, then the read, so that the periodic rank
    // is taken with the verified score of 12.
    _service->Admin({"snapshot-rank"});
    std::string periodicUuid = Text(Rows(periodic)[0].at("uuid"));
    BackendResponse periodicMine =
        Await(*client, [&](auto done_) { client->GetMyPeriodicRank(periodicUuid, 1, done_); });
    ASSERT_TRUE(periodicMine.IsSuccess()) << periodicMine.GetMessage();
    EXPECT_EQ(Number(Rows(periodicMine)[0].at("score")), "12");
}

TEST_F(BackendClientTest, LogsAndServerTimeAnswer)
{
    auto client = NewClient();
    SignUpAndIn(*client);
    BackendResponse time = Await(*client, [&](auto done_) { client->GetServerTime(done_); });
    ASSERT_TRUE(time.IsSuccess());
    // Read with the client's own UTC parser, so the test fails if the service's time format and
    // that parser drift apart.
    EXPECT_TRUE(
        SessionStore::ParseUtc(std::string(time.GetReturnValue().at("utcTime").as_string())).has_value());
    // A marker unique to this run, so finding it in the admin's log listing proves that this very
    // entry arrived.
    std::string marker = UniqueId("log");
    BackendResponse log =
        Await(*client,
              [&](auto done_) {
                  client->InsertLog("GameResult", json::object{{"result", marker}, {"stage", 3}}, done_);
              });
    ASSERT_TRUE(log.IsSuccess()) << log.GetMessage();
    EXPECT_NE(_service->Admin({"logs", "--name", "GameResult"}).find(marker), std::string::npos);
    // A log name with a space and an exclamation mark is refused as a bad request.
    EXPECT_EQ(Await(*client, [&](auto done_) { client->InsertLog("bad name!", {}, done_); }).GetStatusCode(),
              "400");
}

TEST_F(BackendClientTest, AStoppedServiceFailsCallsButKeepsTheSession)
{
    // Uses a process of its own, because stopping the shared one would break the tests that run
    // after this.
    ServiceProcess own;
    ASSERT_TRUE(own.Start());
    BackendClient client(SettingsFor(own.url(), _folder.path()));
    ASSERT_TRUE(Await(client, [&](auto done_) { client.Initialize(done_); }).IsSuccess());
    SignUpAndIn(client);
    own.Stop();
    BackendResponse answer = Await(client, [&](auto done_) { client.GetMyRows("money", 1, done_); });
    EXPECT_EQ(answer.failure(), BackendFailure::UNREACHABLE);
    // No HTTP answer came, so the status is "0" and not a real code.
    EXPECT_EQ(answer.GetStatusCode(), "0");
    // Only an answer from the service, such as the 401 in the stored-session test, ends a session.
    // An outage must not sign the player out.
    EXPECT_TRUE(client.hasSession());
}

} // namespace services::test
