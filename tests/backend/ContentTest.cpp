/*
 * Checks what operators publish and what players then receive: the version, charts, coupons and
 * mail, along with players' named logs and the secrecy of the server log. The tests mostly follow
 * one path: an admin command changes the server's data, then a player's HTTP call must show the
 * change. Races are tested with many threads that share one player's token, and the counts are
 * read only after all threads are joined. The last suite runs the server at debug level and
 * searches its error output after it has stopped.
 */
#include "BackendTest.h"

#include <atomic>
#include <boost/json.hpp>
#include <ctime>
#include <fstream>
#include <thread>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class ContentTest : public BackendTest
{
protected:
    // The temporary stream is closed at the end of its statement, so the text is on disk before an
    // admin command gets the path. Writing the same name again replaces the file.
    std::string WriteFile(const std::string& name_, const std::string& text_)
    {
        std::string path = server->dataDir() + "/" + name_;
        std::ofstream(path) << text_;
        return path;
    }
};

TEST_P(ContentTest, VersionAndServerTime)
{
    // Not signed in: the version and the time are both answered without a session.
    auto player = NewPlayer();
    json::value initial = player->Json("GET", "/v1/version", 200);
    // Type 1 is the answer before an operator has set a version.
    EXPECT_EQ(initial.at("type").as_int64(), 1);
    server->Admin({"set-version", "--version", "1.4.0", "--type", "2"});
    json::value version = player->Json("GET", "/v1/version", 200);
    EXPECT_EQ(version.at("version").as_string(), "1.4.0");
    EXPECT_EQ(version.at("type").as_int64(), 2);

    json::value time = player->Json("GET", "/v1/time", 200);
    // The two forms name the same instant (the value itself comes from the service's clock, which
    // the in-process time tests move).
    int64_t serverMs = time.at("unixMs").as_int64();
    std::string text(time.at("utcTime").as_string());
    std::tm tm{};
    // The format ends at the seconds, so strptime stops before the fraction, which is checked
    // separately below.
    ASSERT_NE(strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm), nullptr) << text;
    // timegm reads the fields as UTC, where mktime would shift them by the local zone. The text up
    // to the seconds takes 19 characters and the dot is at index 19, so the milliseconds are the
    // three digits from index 20.
    EXPECT_EQ(static_cast<int64_t>(timegm(&tm)) * 1000 + std::stoi(text.substr(20, 3)), serverMs) << text;
    EXPECT_EQ(text.back(), 'Z');
}

TEST_P(ContentTest, ChartsFromCsvAndJsonAnswerTypedText)
{
    // The quoted fields cover two CSV rules: a comma inside quotes does not split the field, and a
    // doubled quote stands for one.
    std::string csv = WriteFile("coupon.csv", "RewardID,Serverid,Text\n"
                                              "301,7,\"Welcome, captain\"\n"
                                              "302,8,\"Say \"\"hi\"\"\"\n");
    std::string jsonChart =
        WriteFile("reward.json", R"([{"ID": 1, "Name": "gold"}, {"ID": 2, "Name": "gem"}])");
    server->Admin({"upload-chart", "--name", "CouponReward", "--file", csv});
    server->Admin({"upload-chart", "--name", "Reward", "--file", jsonChart});

    auto player = SignedIn();
    json::value list = player->Json("GET", "/v1/charts", 200);
    // Collected by chart name, so the test does not depend on the order of the list.
    std::map<std::string, std::string> files;
    for (const auto& row : list.at("rows").as_array())
    {
        files[std::string(row.at("chartName").at("S").as_string())] =
            std::string(row.at("selectedChartFileId").at("N").as_string());
    }
    ASSERT_EQ(files.size(), 2u);

    json::value coupon = player->Json("GET", "/v1/charts/" + files["CouponReward"], 200);
    ASSERT_EQ(coupon.at("rows").as_array().size(), 2u);
    EXPECT_EQ(coupon.at("rows").at(0).at("RewardID").at("S").as_string(), "301");
    EXPECT_EQ(coupon.at("rows").at(0).at("Text").at("S").as_string(), "Welcome, captain");
    EXPECT_EQ(coupon.at("rows").at(1).at("Text").at("S").as_string(), "Say \"hi\"");
    json::value reward = player->Json("GET", "/v1/charts/" + files["Reward"], 200);
    // The ID was the number 2 in the uploaded JSON and comes back as the text "2" under "S", in
    // the same form as a CSV cell.
    EXPECT_EQ(reward.at("rows").at(1).at("ID").at("S").as_string(), "2");

    // An id that is not a number gets the same 404 as a number that no file has.
    player->Json("GET", "/v1/charts/999999", 404);
    player->Json("GET", "/v1/charts/abc", 404);
}

TEST_P(ContentTest, AnUploadedFileReachesThePlayersOnceSelected)
{
    // Reads the first row only, which is enough while CouponReward is the only chart uploaded.
    auto selectedFile = [](json::value list_)
    {
        return std::string(list_.at("rows").at(0).at("selectedChartFileId").at("N").as_string());
    };
    std::string first = WriteFile("first.json", R"([{"ID": 1}])");
    std::string second = WriteFile("second.json", R"([{"ID": 2}])");
    // Uploaded without --select, this file is live at once and is the one players see until
    // select-chart runs.
    server->Admin({"upload-chart", "--name", "CouponReward", "--file", first});
    // "chart CouponReward file N": the second file waits unselected.
    std::string uploaded =
        server->Admin({"upload-chart", "--name", "CouponReward", "--file", second, "--select", "false"});
    // Takes what follows the last space and drops the newline: "chart CouponReward file 12" gives
    // "12".
    std::string secondId = uploaded.substr(uploaded.rfind(' ') + 1);
    secondId.erase(secondId.find_last_not_of("\n") + 1);
    auto player = SignedIn();
    std::string firstId = selectedFile(player->Json("GET", "/v1/charts", 200));
    // Shows that the second upload did not replace the live file by itself.
    EXPECT_NE(firstId, secondId);

    server->Admin({"select-chart", "--name", "CouponReward", "--file-id", secondId});
    EXPECT_EQ(selectedFile(player->Json("GET", "/v1/charts", 200)), secondId);
}

TEST_P(ContentTest, CouponsAreUsedOncePerPlayer)
{
    server->Admin({"create-coupon", "--code", "WELCOME-2026", "--uuid", "7", "--title", "Welcome"});
    auto first = SignedIn();
    auto second = SignedIn();
    json::value list = first->Json("GET", "/v1/coupons", 200);
    ASSERT_EQ(list.at("rows").as_array().size(), 1u);
    EXPECT_EQ(list.at("rows").at(0).at("title").at("S").as_string(), "Welcome");
    EXPECT_EQ(list.at("rows").at(0).at("uuid").at("S").as_string(), "7");
    // The list never shows codes.
    EXPECT_EQ(json::serialize(list).find("WELCOME-2026"), std::string::npos);

    EXPECT_EQ(first->Json("POST", "/v1/coupons/use", json::object{{"code", "WELCOME-2026"}}, 200)
                  .at("uuid")
                  .as_string(),
              "7");
    // Use is counted per player: the same player is refused with 409, while the second player can
    // still use the code.
    first->Json("POST", "/v1/coupons/use", json::object{{"code", "WELCOME-2026"}}, 409);
    second->Json("POST", "/v1/coupons/use", json::object{{"code", "WELCOME-2026"}}, 200);
    first->Json("POST", "/v1/coupons/use", json::object{{"code", "NO-SUCH-CODE"}}, 404);
    // The quote is part of the code and matches no coupon. Pasted into an SQL condition, this text
    // would match every row.
    first->Json("POST", "/v1/coupons/use", json::object{{"code", "' OR '1'='1"}}, 404);
}

TEST_P(ContentTest, OneCouponUsedByHundredParallelRequestsSucceedsOnce)
{
    server->Admin({"create-coupon", "--code", "RACE", "--uuid", "42", "--title", "Race"});
    auto player = SignedIn();
    std::atomic<int> successes{0};
    std::atomic<int> refusals{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 100; ++i)
    {
        threads.emplace_back(
            [&]
            {
                // Each thread has its own client, so the hundred requests don't wait for one
                // another on a shared connection.
                HttpClient client("127.0.0.1", server->port());
                int status =
                    client.Send("POST", "/v1/coupons/use", R"({"code":"RACE"})", player->token).status;
                (status == 200 ? successes : refusals) += status == 200 || status == 409 ? 1 : 0;
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Exactly one 200 and 99 answers of 409. Any other status is added to neither counter, so a
    // server error can't pass as a refusal.
    EXPECT_EQ(successes.load(), 1);
    EXPECT_EQ(refusals.load(), 99);
}

TEST_P(ContentTest, OperatorMailArrivesOnceEvenWhenReceivedInParallel)
{
    server->Admin({"post-mail", "--idx", "301", "--count", "5", "--title", "Gift"});
    server->Admin({"post-mail", "--idx", "301", "--count", "2", "--title", "Gift again"});
    auto player = SignedIn();
    auto other = SignedIn();

    // Sums the mails handed out over all ten calls. It doesn't matter which call gets them, as
    // long as the two mails come to 2 and not to a multiple of it.
    std::atomic<int> delivered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 10; ++i)
    {
        threads.emplace_back(
            [&]
            {
                HttpClient client("127.0.0.1", server->port());
                ClientResponse response = client.Send("POST", "/v1/mail/receive", "", player->token);
                // A call that finds nothing left also answers 200, with an empty list, so the
                // items are counted and not the successful calls.
                if (response.status == 200)
                {
                    delivered += static_cast<int>(json::parse(response.body).at("items").as_array().size());
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(delivered.load(), 2);
    EXPECT_TRUE(player->Json("POST", "/v1/mail/receive", 200).at("items").as_array().empty());

    // One player receiving the mail does not use it up for another. The items come in the order
    // they were posted, count 5 before count 2.
    json::value items = other->Json("POST", "/v1/mail/receive", 200).at("items");
    ASSERT_EQ(items.as_array().size(), 2u);
    EXPECT_EQ(items.at(0).at("item").at("M").at("Idx").at("S").as_string(), "301");
    EXPECT_EQ(items.at(0).at("itemCount").at("N").as_string(), "5");
    EXPECT_EQ(items.at(1).at("itemCount").at("N").as_string(), "2");

    // Mail posted after a receive still arrives, and arrives alone: the two mails already
    // delivered must not come back.
    server->Admin({"post-mail", "--idx", "302", "--count", "1", "--title", "Later"});
    json::value later = player->Json("POST", "/v1/mail/receive", 200).at("items");
    ASSERT_EQ(later.as_array().size(), 1u);
    EXPECT_EQ(later.at(0).at("item").at("M").at("Idx").at("S").as_string(), "302");
}

TEST_P(ContentTest, NamedLogsAreStoredAndValidated)
{
    auto player = SignedIn();
    player->Json("POST", "/v1/logs",
                 json::object{{"name", "BuyItem"}, {"params", {{"id", 5}, {"result", "SUCCESS"}}}}, 201);
    player->Json(
        "POST", "/v1/logs",
        json::object{{"name", "GameResult"}, {"params", {{"result", "WIN"}, {"chapter", 1}, {"stage", 2}}}},
        201);
    // Two refusals: a name with a space and a semicolon, then params that are text and not an
    // object.
    player->Json("POST", "/v1/logs", json::object{{"name", "Bad Name;"}, {"params", json::object()}}, 400);
    player->Json("POST", "/v1/logs", json::object{{"name", "Mail"}, {"params", "text"}}, 400);
    std::string logs = server->Admin({"logs", "--name", "BuyItem"});
    EXPECT_NE(logs.find("\"result\":\"SUCCESS\""), std::string::npos) << logs;
    // The GameResult entry was stored above, so its absence shows that --name filters the output.
    EXPECT_EQ(logs.find("GameResult"), std::string::npos);
}

MF_BACKEND_STORAGES(ContentTest);

class SecretLogTest : public BackendTest
{
    // Debug level makes the server write a line per request, the place where a secret would most
    // likely show up.
    std::vector<std::string> ExtraArgs() override { return {"--log-level", "debug"}; }
};

TEST_P(SecretLogTest, NoPasswordTokenOrCodeInAnyLogLine)
{
    // Each secret used here has an ending of its own, so a match in the log can't come from
    // ordinary text and tells which secret leaked.
    server->Admin({"create-coupon", "--code", "SECRET-CODE-QX7", "--uuid", "9", "--title", "t"});
    auto player = NewPlayer();
    std::string id = UniqueName("logger");
    player->SignUpAndIn(id, "PASSWORD-ZZ93");
    // Uses Call, as only the log matters here and not the status of the failed sign-in.
    player->Call("POST", "/v1/auth/signin", json::object{{"id", id}, {"password", "WRONG-PASSWORD-ZZ94"}});
    player->Json("POST", "/v1/coupons/use", json::object{{"code", "SECRET-CODE-QX7"}}, 200);
    player->Json("POST", "/v1/coupons/use", json::object{{"code", "UNKNOWN-CODE-QX8"}}, 404);
    player->Json("GET", "/v1/user", 200);
    HttpClient(("127.0.0.1"), server->port()).Send("GET", "/v1/user", "", "FORGED-TOKEN-QX9");
    // Stops the server first, so the log is complete when it is read.
    EXPECT_TRUE(server->Stop());

    std::string log = server->StderrText();
    // Proves that requests were logged at all; with an empty log the search below would pass
    // without testing anything.
    ASSERT_NE(log.find("/v1/coupons/use"), std::string::npos) << "debug request lines expected:\n" << log;
    // Adds the session token, issued at run time, and the signing key to the fixed strings.
    for (const std::string& secret :
         {std::string("PASSWORD-ZZ93"), std::string("WRONG-PASSWORD-ZZ94"), std::string("SECRET-CODE-QX7"),
          std::string("UNKNOWN-CODE-QX8"), std::string("FORGED-TOKEN-QX9"), player->token, GamesSigningKey()})
    {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " appears in the log";
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, SecretLogTest, ::testing::Values(Storage::SQLITE),
                         [](const auto& info_) { return StorageName(info_.param); });

} // namespace

} // namespace backend::test
