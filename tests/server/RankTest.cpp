// The real-time ranking fed from the mission row, the rank read, and the periodic ranking.
#include "ServerTestSupport.h"
#include "engine/time/UtcClock.h"
#include "tables/StringTable.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace mf::test
{
namespace
{

class RankTest : public ServerTest
{
protected:
    void SignInAndEnterLobby()
    {
        ASSERT_TRUE(world().SignInWithGamesService());
        IOProcessManager::instance().ReadDataAll();
        ASSERT_TRUE(world().Settle());
    }
};

TEST_F(RankTest, ARankingResultWritesTheMissionRowThenTheRankAndTheReadReturnsIt)
{
    SignInAndEnterLobby();
    UserLocal& user = world().user();
    EXPECT_FALSE(user.mission().HasData());
    user.mission().ClearGameWave(12, testsupport::TestReplayBytes());
    ASSERT_TRUE(world().Settle());
    EXPECT_TRUE(world().ui().popups.empty()) << "the rank update found the row the mission write inserted";
    boost::json::array rows = ReadRows(world(), "mission");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(NumberOf(rows[0].as_object(), "wave"), "12");
    EXPECT_EQ(NumberOf(rows[0].as_object(), "waveRank"), "") << "not ranked before its battle is re-played";

    // Pending: the player sees the score as theirs, without a place. A read without a rank id fetches it
    // first.
    user.rank().SetRankID("");
    IOProcessManager::instance().ReadData(IOProcessType::RANK, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_NE(user.rank().rankID(), "");
    EXPECT_EQ(user.rank().rank(), 0);
    EXPECT_EQ(user.rank().pendingScore(), 12);

    ASSERT_GE(service().VerifyAllPending(), 1);
    rows = ReadRows(world(), "mission");
    EXPECT_EQ(NumberOf(rows[0].as_object(), "waveRank"), "12");
    bool read = false;
    world().Run(world().manager().RequestGetMyRTRank([&](bool) { read = true; }));
    ASSERT_TRUE(world().RunUntil([&] { return read; }));
    EXPECT_EQ(user.rank().rank(), 1);
    EXPECT_EQ(user.rank().score(), 12);
    EXPECT_EQ(user.rank().pendingScore(), 0);

    // The id is kept: a second read does not fetch it again (a wrong one fails), silently, and the
    // values stay.
    user.rank().SetRankID("no-such-ranking");
    bool answered = false, success = true;
    world().Run(world().manager().RequestGetMyRTRank([&](bool s_) { answered = true, success = s_; }));
    ASSERT_TRUE(world().RunUntil([&] { return answered; }));
    EXPECT_FALSE(success);
    EXPECT_EQ(user.rank().rankID(), "no-such-ranking");
    EXPECT_EQ(user.rank().rank(), 1);
    EXPECT_EQ(user.rank().score(), 12);
    EXPECT_TRUE(world().ui().popups.empty());
}

TEST_F(RankTest, ARefusedUpdateShowsTheRankMessageWithTheStatus)
{
    SignInAndEnterLobby();
    UserMission& mission = world().user().mission();
    mission.ClearGameWave(1, testsupport::TestReplayBytes());
    ASSERT_TRUE(world().Settle());
    mission.inDate("not-a-row-of-mine");
    EXPECT_FALSE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestUpdateRTRank(&mission, std::move(done_)); }));
    service().Stop();
    EXPECT_FALSE(world().Call([&](ServerManager& m_, NetworkCommand::Callback done_)
                              { m_.RequestUpdateRTRank(&mission, std::move(done_)); }));
    ASSERT_TRUE(service().Start());
    const std::string counted = StringTable::Get(StringTable::ID::SYSTEM_MESSAGE_SERVER_RANK_COUNTED_ERROR);
    const std::string error = StringTable::Get(StringTable::ID::SYSTEM_MESSAGE_SERVER_RANK_ERROR);
    EXPECT_EQ(world().ui().popups, (std::vector<std::string>{counted + " (428)", error + " (0)"}));
}

TEST_F(RankTest, ThePeriodicRankingReadsTheLastSnapshot)
{
    SignInAndEnterLobby();
    world().user().mission().ClearGameWave(30, testsupport::TestReplayBytes());
    ASSERT_TRUE(world().Settle());
    service().VerifyAllPending();
    service().Admin({"snapshot-rank"});
    // Both rankings keep their id in the one field; the lobby's read left the real-time one there.
    world().user().rank().SetRankID("");

    // The refresh is stamped with the UTC hour, as the gate reads the server's: never the device's zone.
    const std::optional<std::string> zone =
        std::getenv("TZ") != nullptr ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    ::setenv("TZ", "XST-9", 1);
    ::tzset();
    bool success = false;
    world().Run(world().manager().RequestGetMyRank([&](bool s_) { success = s_; }));
    ASSERT_TRUE(world().Settle());
    zone ? ::setenv("TZ", zone->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    EXPECT_TRUE(success);
    const long long utcHour = engine::UtcClock::Current().NowUnixMs() / 3'600'000 % 24;
    EXPECT_EQ(world().user().rank().lastUpdateRankTime(), utcHour / 6 * 6) << "UTC hour " << utcHour;
    EXPECT_NE(world().user().rank().rankID(), "");
    EXPECT_EQ(world().user().rank().score(), 30);
    EXPECT_GE(world().user().rank().rank(), 1);
    EXPECT_TRUE(world().ui().popups.empty());
}

} // namespace
} // namespace mf::test
