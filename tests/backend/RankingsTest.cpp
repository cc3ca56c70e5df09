/*
 * Checks what the rankings show once scores are verified: ranks with ties, neighbours, the top
 * list, the periodic snapshot, and the result of many updates at once. Scores go in through
 * VerifiedScore or the same two calls made by hand, so each is already ranked when the test reads
 * it. RankingsTest covers the lists themselves, including a restart of the server. RankCacheTest
 * runs with a short cache check and waits for an operator's reset to show.
 */
#include "BackendTest.h"
#include "RankedScores.h"

#include <boost/json.hpp>
#include <thread>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class RankingsTest : public BackendTest
{
protected:
    // A player with a nickname and a mission row; returns the row id.
    std::string Prepare(Player& player_, const std::string& nickname_)
    {
        player_.Json("POST", "/v1/user/nickname", json::object{{"nickname", nickname_}}, 201);
        json::value row = player_.Json("POST", "/v1/tables/mission",
                                       json::object{{"chapter", 1}, {"stage", 2}, {"wave", 0}}, 201);
        return std::string(row.at("inDate").as_string());
    }

    // Returns only after the verdict is answered, so the caller may read the ranking straight away
    // without waiting or polling.
    void Score(Player& player_, const std::string& inDate_, int64_t score_)
    {
        Operator verifier(server->port());
        VerifiedScore(player_, verifier, inDate_, score_);
    }

    // The uuid is looked up from the service rather than written down. It also keeps its meaning
    // across a restart, as the rank test relies on.
    std::string RankUuid(Player& player_)
    {
        json::value tables = player_.Json("GET", "/v1/ranks/realtime", 200);
        return std::string(tables.at("rows").at(0).at("uuid").at("S").as_string());
    }
};

TEST_P(RankingsTest, UpdateNeedsTheCallersMissionRow)
{
    auto player = SignedIn();
    auto other = SignedIn();
    std::string otherMission = Prepare(*other, UniqueName("o").substr(0, 20));
    std::string deck = std::string(
        player->Json("POST", "/v1/tables/deck", json::object{{"a", 1}}, 201).at("inDate").as_string());
    auto update = [&](const std::string& table_, const std::string& column_, const std::string& inDate_)
    {
        // The replay is valid in every call, so a refusal can only come from the table, the column
        // or the row.
        return player
            ->Call("PUT", "/v1/ranks/realtime/update",
                   json::object{{"table", table_},
                                {"column", column_},
                                {"value", 5},
                                {"inDate", inDate_},
                                {"replay", TestReplay()}})
            .status;
    };
    // 428 means that the row is not a mission row of the caller: no id, an unknown id, another
    // player's mission row, and the caller's own row from a different table are all treated alike.
    EXPECT_EQ(update("mission", "waveRank", ""), 428);
    EXPECT_EQ(update("mission", "waveRank", "no-such-row"), 428);
    EXPECT_EQ(update("mission", "waveRank", otherMission), 428);
    EXPECT_EQ(update("mission", "waveRank", deck), 428);
    // A table and column pair that is not ranked is 400. The deck row belongs to the caller and
    // matches the table in the second call, yet the pair alone is enough to refuse it.
    EXPECT_EQ(update("mission", "gold", deck), 400);
    EXPECT_EQ(update("deck", "waveRank", deck), 400);
    // Nobody got a score from any of these.
    player->Json("GET", "/v1/ranks/realtime/" + RankUuid(*player) + "/me", 404);
}

TEST_P(RankingsTest, RanksScoresNeighboursAndTop)
{
    // The scores are out of order and 30 appears twice, so neither the order of posting nor a
    // plain running number gives the right ranks.
    const std::vector<int64_t> scores = {10, 30, 20, 30, 5};
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> missions;
    for (size_t i = 0; i < scores.size(); ++i)
    {
        players.push_back(SignedIn());
        missions.push_back(Prepare(*players.back(), UniqueName("r" + std::to_string(i)).substr(0, 20)));
        // Each player first gets a score one lower and then the real one. If the old entry stayed
        // in the ranking, the two 29s would stand above the 20 and push it from rank 3 to rank 5.
        Score(*players.back(), missions.back(), scores[i] - 1);
        Score(*players.back(), missions.back(), scores[i]);
    }
    std::string uuid = RankUuid(*players[0]);
    // A rank is one more than the number of higher scores. Both 30s have none above and share rank
    // 1, 20 has two above and gets 3, 10 gets 4 and 5 gets 5. No one gets rank 2.
    const std::vector<int64_t> expectedRanks = {4, 1, 3, 1, 5};
    for (size_t i = 0; i < scores.size(); ++i)
    {
        json::value mine = players[i]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me?range=1", 200);
        const json::value& me = mine.at("rows").at(0);
        EXPECT_EQ(me.at("rank").at("N").as_string(), std::to_string(expectedRanks[i])) << i;
        EXPECT_EQ(me.at("score").at("N").as_string(), std::to_string(scores[i])) << i;
    }
    // The player at 20 sees one neighbour above (30) and one below (10).
    json::value third = players[2]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me?range=1", 200);
    // range=1 asks for one place on each side, and the player's own row is not among the
    // neighbours.
    ASSERT_EQ(third.at("neighbours").as_array().size(), 2u);
    EXPECT_EQ(third.at("neighbours").at(0).at("score").at("N").as_string(), "30");
    EXPECT_EQ(third.at("neighbours").at(1).at("score").at("N").as_string(), "10");
    EXPECT_EQ(third.at("neighbours").at(0).at("rank").at("N").as_string(), "1");
    // Neighbours carry their real rank in the whole list, not their distance from the player.
    EXPECT_EQ(third.at("neighbours").at(1).at("rank").at("N").as_string(), "4");
    // The second player at 30 has the first one (same score, same rank) above and the 20 below.
    json::value tied = players[3]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me?range=1", 200);
    // Ties still have a fixed order in the list: the player who reached 30 first stands above, so
    // the tied player sees one neighbour on each side.
    ASSERT_EQ(tied.at("neighbours").as_array().size(), 2u);
    EXPECT_EQ(tied.at("neighbours").at(0).at("score").at("N").as_string(), "30");
    EXPECT_EQ(tied.at("neighbours").at(0).at("rank").at("N").as_string(), "1");
    EXPECT_EQ(tied.at("neighbours").at(1).at("rank").at("N").as_string(), "3");
    // The last one has only a neighbour above.
    json::value last = players[4]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me?range=2", 200);
    // range=2 reaches two places up, to 20 and 10, and nothing stands below 5, so there are two
    // neighbours and not four. They run from the top down, which puts the nearest one last.
    ASSERT_EQ(last.at("neighbours").as_array().size(), 2u);
    EXPECT_EQ(last.at("neighbours").at(0).at("score").at("N").as_string(), "20");
    EXPECT_EQ(last.at("neighbours").at(1).at("score").at("N").as_string(), "10");
    EXPECT_EQ(last.at("neighbours").at(1).at("rank").at("N").as_string(), "4");

    json::value top = players[0]->Json("GET", "/v1/ranks/realtime/" + uuid + "?limit=3", 200);
    // The limit counts rows and not ranks: the two 30s take two of the three places and the 20
    // takes the last.
    ASSERT_EQ(top.at("rows").as_array().size(), 3u);
    EXPECT_EQ(top.at("rows").at(0).at("rank").at("N").as_string(), "1");
    EXPECT_EQ(top.at("rows").at(1).at("rank").at("N").as_string(), "1");
    EXPECT_EQ(top.at("rows").at(2).at("score").at("N").as_string(), "20");
    EXPECT_EQ(top.at("rows").at(2).at("rank").at("N").as_string(), "3");

    // The mission row carries the ranked column.
    json::value mission = players[1]->Json("GET", "/v1/tables/mission", 200);
    EXPECT_EQ(mission.at("rows").at(0).at("waveRank").at("N").as_string(), "30");
    // A rank update writes only its own column, so the chapter set when the row was created is
    // untouched.
    EXPECT_EQ(mission.at("rows").at(0).at("chapter").at("N").as_string(), "1");

    players[0]->Json("GET", "/v1/ranks/realtime/no-such-uuid/me", 404);

    // Ranks survive a restart (with Redis: the cache is rebuilt from the database).
    EXPECT_TRUE(server->Stop());
    // If the server does not come back, everything below would fail for the wrong reason, so this
    // one is an ASSERT.
    ASSERT_TRUE(server->Start());
    // The port is read again after the restart and a new client connects to it. Reusing the old
    // token also shows that sessions outlast the process.
    Player again(server->port());
    again.token = players[2]->token;
    json::value after = again.Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    EXPECT_EQ(after.at("rows").at(0).at("rank").at("N").as_string(), "3");
}

TEST_P(RankingsTest, PlayersSwappingScoresAtOnceAreAllAnswered)
{
    // Half the players move 10 -> 20 while the other half move 20 -> 10, over and over, in parallel.
    const int players = 8;
    std::vector<std::unique_ptr<Player>> ranked;
    std::vector<std::string> missions;
    for (int i = 0; i < players; ++i)
    {
        ranked.push_back(SignedIn("swapper"));
        missions.emplace_back(ranked.back()
                                  ->Json("POST", "/v1/tables/mission", json::object{{"wave", 1}}, 201)
                                  .at("inDate")
                                  .as_string());
    }
    // One list per player, all created before the threads start. Each thread writes only to its
    // own, so no lock is needed and the outer vector never moves.
    std::vector<std::vector<int>> failures(players);
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p)
    {
        // p is captured by value because the loop goes on changing it while the threads run. The
        // rest is shared by reference and outlives them, since they are joined below.
        threads.emplace_back(
            [&, p]
            {
                // Each score goes in as the verifiers put it in: posted, then verified.
                Operator verifier(server->port());
                // A player's score is verified before the next one is posted, so no submission is
                // superseded and every request should succeed. Conflicts can only come from the
                // other players.
                for (int i = 0; i < 30; ++i)
                {
                    // Neighbouring players are always on opposite scores: in round 0 player 0
                    // posts 10 and player 1 posts 20, and in round 1 they swap.
                    int64_t score = (i + p) % 2 == 0 ? 10 : 20;
                    ClientResponse posted = ranked[static_cast<size_t>(p)]->Call(
                        "PUT", "/v1/ranks/realtime/update",
                        RankUpdate(missions[static_cast<size_t>(p)], score));
                    // A refused post has no submission to decide on, so its own status is kept and
                    // the verdict is skipped.
                    int status =
                        posted.status != 202
                            ? posted.status
                            : verifier
                                  .Verdict(json::parse(posted.body).at("submissionId").as_int64(), "verified")
                                  .status;
                    if (status != 202 && status != 200)
                    {
                        // Failures are collected and reported after the join, so one bad answer
                        // does not end the thread and the total for each player is known.
                        failures[static_cast<size_t>(p)].push_back(status);
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        // The failure lists may be read only after every thread has ended.
        thread.join();
    }
    for (int p = 0; p < players; ++p)
    {
        EXPECT_TRUE(failures[static_cast<size_t>(p)].empty())
            << "player " << p << " got " << failures[static_cast<size_t>(p)].size() << " failed updates";
    }
    // The counts stayed exact: four players at 20 (last i = 29: (29 + p) odd for even p), four at 10.
    std::string uuid(
        ranked[0]->Json("GET", "/v1/ranks/realtime", 200).at("rows").at(0).at("uuid").at("S").as_string());
    json::value even = ranked[0]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    json::value odd = ranked[1]->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);
    EXPECT_EQ(even.at("rows").at(0).at("score").at("N").as_string(), "20");
    EXPECT_EQ(even.at("rows").at(0).at("rank").at("N").as_string(), "1");
    EXPECT_EQ(odd.at("rows").at(0).at("score").at("N").as_string(), "10");
    // Four players at 20 stand above, so the 10s begin at rank 5. A count lost or doubled during
    // the swaps would shift this number even though every request was answered.
    EXPECT_EQ(odd.at("rows").at(0).at("rank").at("N").as_string(), "5");
}

TEST_P(RankingsTest, PeriodicRankIsASnapshot)
{
    auto player = SignedIn();
    auto rival = SignedIn();
    std::string mine = Prepare(*player, UniqueName("p").substr(0, 20));
    std::string theirs = Prepare(*rival, UniqueName("q").substr(0, 20));
    Score(*player, mine, 50);
    Score(*rival, theirs, 40);
    json::value tables = player->Json("GET", "/v1/ranks/periodic", 200);
    std::string uuid(tables.at("rows").at(0).at("uuid").at("S").as_string());
    // Both players already have live scores, yet the periodic ranking stays empty for them until a
    // snapshot is taken.
    player->Json("GET", "/v1/ranks/periodic/" + uuid + "/me", 404);

    server->Admin({"snapshot-rank"});
    Score(*rival, theirs, 99); // after the snapshot: not in it
    json::value me = player->Json("GET", "/v1/ranks/periodic/" + uuid + "/me?range=1", 200);
    // In the live ranking the rival now leads with 99. Rank 1 with 50 here shows that the list is
    // read from the snapshot.
    EXPECT_EQ(me.at("rows").at(0).at("rank").at("N").as_string(), "1");
    EXPECT_EQ(me.at("rows").at(0).at("score").at("N").as_string(), "50");
    // Nobody stands above the first place, so range=1 gives only the neighbour below, still with
    // the 40 from before.
    ASSERT_EQ(me.at("neighbours").as_array().size(), 1u);
    EXPECT_EQ(me.at("neighbours").at(0).at("score").at("N").as_string(), "40");
}

MF_BACKEND_STORAGES(RankingsTest);

} // namespace

} // namespace backend::test

namespace backend::test
{

namespace
{

class RankCacheTest : public BackendTest
{
    // The short interval lets the cache notice the reset quickly, while the test is polling for
    // it.
    std::vector<std::string> ExtraArgs() override { return {"--rank-cache-check", "50ms"}; }
};

// An operator's reset reaches the Redis cache through its check against the database.
TEST_P(RankCacheTest, ResetRankingIsSeenByTheCache)
{
    auto player = NewPlayer();
    player->SignUpAndIn(UniqueName("season"));
    player->Json("POST", "/v1/user/nickname", json::object{{"nickname", UniqueName("s").substr(0, 20)}}, 201);
    std::string mission(
        player->Json("POST", "/v1/tables/mission", json::object{{"wave", 1}}, 201).at("inDate").as_string());
    Operator verifier(server->port());
    VerifiedScore(*player, verifier, mission, 12);
    std::string uuid(
        player->Json("GET", "/v1/ranks/realtime", 200).at("rows").at(0).at("uuid").at("S").as_string());
    // Reading the place before the reset proves that it was there, so a later 404 can only come
    // from the reset.
    player->Json("GET", "/v1/ranks/realtime/" + uuid + "/me", 200);

    server->Admin({"reset-rank"});
    // The node compares every 50 ms and rebuilds on the second difference: ask until it has. The
    // count only turns a cache that never catches up into a failure.
    int status = 200;
    // The loop ends at the first answer other than 200. The check after it then tells the expected
    // 404 from any other error.
    for (int i = 0; i < 200000 && status == 200; ++i)
    {
        status = player->Call("GET", "/v1/ranks/realtime/" + uuid + "/me").status;
    }
    EXPECT_EQ(status, 404);
    // The row keeps its column.
    EXPECT_EQ(
        player->Json("GET", "/v1/tables/mission", 200).at("rows").at(0).at("waveRank").at("N").as_string(),
        "12");
}

INSTANTIATE_TEST_SUITE_P(Storage, RankCacheTest,
                         ::testing::Values(Storage::SQLITE, Storage::SQLITE_REDIS, Storage::POSTGRES),
                         [](const auto& info_) { return StorageName(info_.param); });

} // namespace

} // namespace backend::test
