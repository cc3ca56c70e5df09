// Three nodes on PostgreSQL and Redis behind HAProxy, started by scripts/cluster: what one node
// guarantees holds across all of them, and a node or Redis lost under load loses nothing answered.
#include "Player.h"
#include "RankedScores.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace json = boost::json;

namespace backend::test
{

namespace
{

// Gives null both for a variable that is unset and for one set to an empty string, so callers need
// a single comparison with nullptr.
const char* Env(const char* name_)
{
    const char* value = std::getenv(name_);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// One run of scripts/cluster with this test's folder, schema and binary; its stdout.
std::string RunScript(const std::string& dir_, const std::string& schema_, const std::string& arguments_,
                      int* status_ = nullptr)
{
    // Each value goes to the shell in single quotes, so none may contain a quote itself, while
    // arguments_ stays bare so that the shell splits it into words. Env returns null without the
    // PostgreSQL variable and must not be added to a string then: SetUp checks it before the first
    // call, and TearDown calls only after that check has passed.
    std::string command = "MF_CLUSTER_DIR='" + dir_ + "' MF_CLUSTER_SCHEMA='" + schema_ +
                          "' MF_CLUSTER_BIN='" + ServiceProcess::Binary() + "' MF_CLUSTER_POSTGRES_URL='" +
                          Env("MF_TEST_POSTGRES_URL") +
                          "' MF_CLUSTER_NODE_ARGS='--password-ops-limit 1 --password-mem-limit 8192' '" +
                          MF_SOURCE_DIR "/scripts/cluster' " + arguments_ + " 2>&1";
    std::string out;
    // If popen fails, *status_ keeps the caller's value. Callers start it at -1, so a script that
    // never ran reads as a failure.
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char chunk[4096];
        size_t n;
        // Reads to the end of the output before pclose, so the script is not cut off while it
        // still writes. stderr is merged in, which puts its error text into the test's failure
        // message.
        while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0)
        {
            out.append(chunk, n);
        }
        // pclose waits for the script and returns its wait status, not the bare exit code; zero
        // still means a normal exit with code 0.
        int status = pclose(pipe);
        if (status_ != nullptr)
        {
            *status_ = status;
        }
    }
    return out;
}

// Gives each test a cluster of its own, with a fresh folder and schema. Tests reach it through
// `balancer` or pick one node through `nodes`, and use Script to run admin commands or break
// something on purpose.
class ClusterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Env("MF_TEST_POSTGRES_URL") == nullptr || Env("MF_TEST_REDIS_ADDR") == nullptr)
        {
            GTEST_SKIP()
                << "the cluster needs PostgreSQL and Redis: MF_TEST_POSTGRES_URL and MF_TEST_REDIS_ADDR "
                   "are not set here (.ci/run starts them with scripts/services.sh)";
        }
        if (!ServiceProcess::Available())
        {
            GTEST_SKIP() << "mergefront-backend is not built here";
        }
        // Set before the start, so that TearDown also stops a cluster that came up only in part.
        // The skips above return earlier and leave _dir empty.
        _dir = (std::filesystem::temp_directory_path() / UniqueName("mf_cluster")).string();
        _schema = UniqueName("mf_cluster");
        int status = -1;
        std::string out = RunScript(_dir, _schema, "start 3", &status);
        ASSERT_EQ(status, 0) << out;
        // Takes the last URL in the output, since other text may come before it, and cuts the
        // trailing newlines that would otherwise stay behind the port. Without a URL, rfind gives
        // npos and substr throws, which fails the test.
        std::string url = out.substr(out.rfind("http://"));
        url.erase(url.find_last_not_of("\n") + 1);
        balancer = HttpClient::ParseUrl(url).second;
        for (int i = 1; i <= 3; ++i)
        {
            // The script numbers nodes from 1, so nodes[0] is node 1 and "kill-node 2" hits
            // nodes[1].
            std::ifstream in(_dir + "/node-" + std::to_string(i) + ".port");
            int port = 0;
            in >> port;
            // A missing or empty port file leaves port at 0 and ends the set-up here.
            ASSERT_GT(port, 0) << "node " << i << " has no port";
            nodes.push_back(static_cast<uint16_t>(port));
        }
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too; an empty _dir means that
        // no start was tried.
        if (!_dir.empty())
        {
            RunScript(_dir, _schema, "stop");
        }
    }

    // Uses EXPECT and not ASSERT, so a failing script is reported but its output is still returned
    // and a calling worker thread runs on.
    std::string Script(const std::string& arguments_)
    {
        int status = -1;
        std::string out = RunScript(_dir, _schema, arguments_, &status);
        EXPECT_EQ(status, 0) << arguments_ << ": " << out;
        return out;
    }

    // The port decides who serves this player: the balancer's port for any node, an entry of
    // `nodes` for that one. The unique id keeps sign-ups from colliding.
    std::unique_ptr<Player> SignedIn(uint16_t port_, const std::string& prefix_ = "clustered")
    {
        auto player = std::make_unique<Player>(port_);
        player->SignUpAndIn(UniqueName(prefix_));
        return player;
    }

    // Runs `body_(thread)` on `count_` threads at once and waits for all.
    static void Together(int count_, const std::function<void(int)>& body_)
    {
        // Every thread gets its own copy of body_, but what the body captured by reference is
        // shared, so the tests use atomics, a mutex or one slot per thread. Joining here keeps
        // those references valid.
        std::vector<std::thread> threads;
        for (int i = 0; i < count_; ++i)
        {
            threads.emplace_back(body_, i);
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
    }

    // The operator token the cluster's nodes were given.
    std::string OperatorToken() const
    {
        // Empty when the file can't be read.
        std::ifstream in(_dir + "/operator.token");
        std::string token;
        in >> token;
        return token;
    }

    uint16_t balancer = 0;
    std::vector<uint16_t> nodes;

private:
    // Empty until a start is tried; TearDown relies on that.
    std::string _dir;
    std::string _schema;
};

TEST_F(ClusterTest, ASessionFromOneNodeIsValidOnEveryNode)
{
    auto player = SignedIn(balancer);
    for (uint16_t node : nodes)
    {
        // Carries only the token and never signs in at this node, so a session held in the memory
        // of one node would fail here.
        Player same(node);
        same.token = player->token;
        EXPECT_EQ(same.Call("GET", "/v1/user").status, 200) << "node on port " << node;
    }
}

TEST_F(ClusterTest, OneCouponInAHundredParallelTriesAcrossNodesIsUsedOnce)
{
    Script("admin create-coupon --code CLUSTER-ONCE --uuid 7 --title t");
    auto player = SignedIn(balancer);
    std::atomic<int> used{0};
    std::atomic<int> refused{0};
    Together(
        100,
        [&](int i_)
        {
            // Spreads the tries by i_ % 3: the nodes get 34, 33 and 33 of the hundred, all with
            // the same player's token.
            Player same(nodes[static_cast<size_t>(i_) % nodes.size()]);
            same.token = player->token;
            // The first conditional picks the counter, the second what to add. A status other than
            // 200 or 409, say 500, adds 0 to `refused`, so the total falls short of 100 and the
            // test fails.
            int status = same.Call("POST", "/v1/coupons/use", json::object{{"code", "CLUSTER-ONCE"}}).status;
            (status == 200 ? used : refused) += status == 200 || status == 409 ? 1 : 0;
        });
    EXPECT_EQ(used.load(), 1);
    EXPECT_EQ(refused.load(), 99);
}

TEST_F(ClusterTest, TheSignInThrottleHoldsAcrossNodesAndCannotBeDodgedThroughTheBalancer)
{
    // Signs up but never signs in, so the guesses below are the only sign-in attempts on this
    // account.
    auto owner = std::make_unique<Player>(balancer);
    std::string victim = UniqueName("victim");
    owner->Json("POST", "/v1/auth/signup", json::object{{"id", victim}, {"password", "right"}}, 201);
    std::atomic<int> checked{0};
    std::atomic<int> throttled{0};
    // Thirty guesses at once, through the balancer and on each node; each claims another address,
    // which only the balancer's own entry overrides.
    Together(30,
             [&](int i_)
             {
                 // Sends i_ = 3, 7, ... 27 through the balancer, seven guesses, and the other 23
                 // straight to the nodes.
                 Player guesser(i_ % 4 == 3 ? balancer : nodes[static_cast<size_t>(i_) % 3]);
                 int status = guesser
                                  .CallWithHeaders(
                                      "POST", "/v1/auth/signin",
                                      json::serialize(json::object{{"id", victim}, {"password", "guess"}}),
                                      "X-Forwarded-For: 192.0.2." + std::to_string(i_) + "\r\n")
                                  .status;
                 (status == 401 ? checked : throttled) += status == 401 || status == 429 ? 1 : 0;
             });
    // The direct guesses come to 7, 8 and 8 per node, so a separate count of ten on each node
    // would let more than ten through. Only a shared count stops at ten and leaves 20 answers of
    // 429.
    EXPECT_EQ(checked.load(), 10) << "the account limit, for all nodes together";
    EXPECT_EQ(throttled.load(), 20);
}

TEST_F(ClusterTest, ANodeKilledUnderLoadLosesNoAnsweredWriteAndItsClientsGoOn)
{
    const int writers = 6;
    const int writesEach = 60;
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < writers; ++i)
    {
        players.push_back(SignedIn(balancer, "writer"));
    }
    // Guards `answered` and `lastFailure`, which all writers change.
    std::mutex mutex;
    std::vector<std::set<std::string>> answered(writers);
    // -1 stands for no failure and passes the check on the last write below.
    std::vector<int> lastFailure(writers, -1);
    std::atomic<int> errors{0};
    std::atomic<int> written{0};
    std::atomic<bool> killed{false};
    Together(writers,
             [&](int p_)
             {
                 Player& player = *players[static_cast<size_t>(p_)];
                 for (int w = 0; w < writesEach; ++w)
                 {
                     // Writer 0 kills the node before its write 20 of 60, from inside the load,
                     // while the other writers may have calls under way.
                     if (p_ == 0 && w == writesEach / 3)
                     {
                         Script("kill-node 2");
                         killed = true;
                     }
                     ClientResponse response =
                         player.Call("POST", "/v1/tables/money", json::object{{"gold", p_ * 1000 + w}});
                     if (response.status != 201)
                     {
                         ++errors;
                         std::lock_guard lock(mutex);
                         lastFailure[static_cast<size_t>(p_)] = w;
                         // A failed write is not sent again and its row is not expected later:
                         // without an answer, it may or may not have been stored.
                         continue;
                     }
                     ++written;
                     std::lock_guard lock(mutex);
                     answered[static_cast<size_t>(p_)].insert(
                         std::string(json::parse(response.body).at("inDate").as_string()));
                 }
             });
    ASSERT_TRUE(killed.load());
    // Each writer has one call open at a time, so one dying node can break at most six.
    EXPECT_LE(errors.load(), writers) << "only the calls in flight on the killed node may fail";
    for (int p = 0; p < writers; ++p)
    {
        // The last write is w = 59, so a failure there would mean that the writer never recovered.
        EXPECT_LT(lastFailure[static_cast<size_t>(p)], writesEach - 1) << "writer " << p << " did not go on";
        json::value rows = players[static_cast<size_t>(p)]->Json("GET", "/v1/tables/money?limit=100", 200);
        std::set<std::string> stored;
        for (const auto& row : rows.at("rows").as_array())
        {
            stored.insert(std::string(row.at("inDate").at("S").as_string()));
        }
        // Checks one direction only: rows stored without an answer are allowed, answered rows that
        // are missing are not. The limit of 100 above leaves room for a writer's 60 rows.
        for (const auto& inDate : answered[static_cast<size_t>(p)])
        {
            EXPECT_TRUE(stored.count(inDate)) << "writer " << p << " lost the answered row " << inDate;
        }
    }
}

TEST_F(ClusterTest, RedisRestartedUnderLoadLosesNoScore)
{
    const int players = 6;
    std::vector<std::unique_ptr<Player>> ranked;
    std::vector<std::string> missions;
    for (int i = 0; i < players; ++i)
    {
        ranked.push_back(SignedIn(balancer, "ranked"));
        missions.emplace_back(ranked.back()
                                  ->Json("POST", "/v1/tables/mission", json::object{{"wave", 1}}, 201)
                                  .at("inDate")
                                  .as_string());
    }
    std::string uuid(
        ranked[0]->Json("GET", "/v1/ranks/realtime", 200).at("rows").at(0).at("uuid").at("S").as_string());
    std::vector<int64_t> lastAnswered(players, 0);
    Together(players,
             [&](int p_)
             {
                 Player& player = *ranked[static_cast<size_t>(p_)];
                 Operator verifier(balancer, OperatorToken());
                 // Scores rise within a player and never overlap between players: player 2 sends
                 // 201 to 240, player 5 ends highest at 540.
                 for (int64_t value = 1; value <= 40; ++value)
                 {
                     // Player 0 restarts Redis before sending its 15th score, while the others may
                     // be posting or verifying.
                     if (p_ == 0 && value == 15)
                     {
                         Script("restart-redis");
                     }
                     int64_t score = p_ * 100 + value;
                     // Posted and verified, each through the balancer, as the game and a verifier do.
                     ClientResponse posted =
                         player.Call("PUT", "/v1/ranks/realtime/update",
                                     RankUpdate(missions[static_cast<size_t>(p_)], score));
                     // A score counts as answered only when the update got 202 and its verdict
                     // 200. The order matters, as the submission id is read only from an accepted
                     // answer.
                     if (posted.status == 202 &&
                         verifier.Verdict(json::parse(posted.body).at("submissionId").as_int64(), "verified")
                                 .status == 200)
                     {
                         lastAnswered[static_cast<size_t>(p_)] = score;
                     }
                 }
             });
    for (int p = 0; p < players; ++p)
    {
        // Holds only if the last score, value 40, was accepted and verified; an earlier failure
        // would be overwritten in lastAnswered.
        ASSERT_EQ(lastAnswered[static_cast<size_t>(p)], p * 100 + 40)
            << "every update is answered, Redis or not";
        // Reads come from the database until the nodes rebuilt the set: either way the score is the last one.
        for (uint16_t node : nodes)
        {
            // Asks each node directly, so one node with an old score or rank can't hide behind the
            // balancer.
            Player reader(node);
            reader.token = ranked[static_cast<size_t>(p)]->token;
            json::value me = reader.Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
            EXPECT_EQ(me.at("rows").at(0).at("score").at("N").as_string(), std::to_string(p * 100 + 40))
                << "player " << p << " on node port " << node;
            // The highest score ranks first: player 5 with 540 is rank 1, player 0 with 40 is rank
            // 6.
            EXPECT_EQ(me.at("rows").at(0).at("rank").at("N").as_string(), std::to_string(players - p));
        }
    }
}

} // namespace

} // namespace backend::test
