// The test world itself: it starts what a test asks for in the root's order, a restart is a new run
// on the same device and clock, and a stopped world leaves the process as a new one.

#include "tests/support/GameWorld.h"

#include "app/LocalPrefsManager.h"
#include "tables/TableManager.h"
#include "user/UserManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace mf::test
{
namespace
{

WorldOptions SmallWorld(std::vector<ManagerStep>* started_)
{
    WorldOptions options;
    options.tables = WorldTables::Files({{"TableDatas/TableInfo", R"({"infos": []})"}});
    // Asked for out of order on purpose.
    options.managers = {ManagerStep::USER, ManagerStep::TABLE, ManagerStep::IO_PROCESS,
                        ManagerStep::LOCAL_PREFS};
    options.onStarted = [started_](ManagerStep step_)
    {
        started_->push_back(step_);
    };
    return options;
}

TEST(GameWorldTest, ManagersStartInTheOrderOfTheRootsStartUpList)
{
    std::vector<ManagerStep> started;
    GameWorld world(SmallWorld(&started));
    world.Start();
    EXPECT_EQ(started, (std::vector<ManagerStep>{ManagerStep::LOCAL_PREFS, ManagerStep::IO_PROCESS,
                                                 ManagerStep::TABLE, ManagerStep::USER}));
    EXPECT_TRUE(TableManager::instance().isCompleteLoadData());
    EXPECT_NE(UserManager::instance().localUser(), nullptr);
    EXPECT_FALSE(world.IsStarted(ManagerStep::SHOP));
}

TEST(GameWorldTest, ARestartKeepsTheDeviceAndTheClockAndAStopLeavesNothingBehind)
{
    std::vector<ManagerStep> started;
    GameWorld world(SmallWorld(&started));
    world.Start();
    EXPECT_EQ(world.clock().Now(), TEST_NOW);
    world.clock().Advance(std::chrono::hours(30));
    ASSERT_TRUE(LocalPrefsManager::instance().SaveIntData("Probe", 7, false));

    world.Restart();
    EXPECT_EQ(world.clock().Now(), TEST_NOW + std::chrono::hours(30));
    EXPECT_EQ(LocalPrefsManager::instance().LoadIntData("Probe", 0, false), 7);

    world.Stop();
    EXPECT_EQ(LocalPrefsManager::instance().store(), nullptr);
    EXPECT_FALSE(TableManager::instance().isCompleteLoadData());
    EXPECT_EQ(UserManager::instance().localUser(), nullptr);
}

} // namespace
} // namespace mf::test
