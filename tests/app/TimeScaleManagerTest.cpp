// The battle speed: the engine's time scale, remembered across runs as a preference.

#include "app/TimeScaleManager.h"

#include "app/LocalPrefsManager.h"
#include "engine/Engine.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

namespace mf
{
namespace
{

using test::GameWorld;
using test::WorldOptions;

// Starts a small game world for each test, so the engine's time scale and the stored preference
// can be checked next to the manager's own answer.
class TimeScaleManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WorldOptions options;
        options.managers = {ManagerStep::LOCAL_PREFS, ManagerStep::TIME_SCALE};
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();
    }
    void TearDown() override { _world.reset(); }

    float Stored() const
    {
        // The fallback of -7 matches no expected speed, so a preference that was never written
        // cannot pass for a stored one.
        return LocalPrefsManager::instance().LoadFloatData(LocalPrefsManager::Key::GAME_TIME_SCALE, -7,
                                                           false);
    }

    std::unique_ptr<GameWorld> _world;
};

TEST_F(TimeScaleManagerTest, SetClampsNegativeToZeroAndStoresIt)
{
    struct Case
    {
        float value, expected;
    };
    // The manager, the engine and the stored preference must agree after each call. For -1 all
    // three hold the clamped 0, not the value passed in.
    for (const Case& c : {Case{2, 2}, Case{-1, 0}, Case{0.5f, 0.5f}})
    {
        TimeScaleManager::instance().SetTimeScale(c.value);
        EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), c.expected) << c.value;
        EXPECT_EQ(_world->engine().GetTime().timeScale(), c.expected) << c.value;
        EXPECT_EQ(Stored(), c.expected) << c.value;
    }
}

TEST_F(TimeScaleManagerTest, ResetRestoresTheStoredSpeedOnlyInBattle)
{
    TimeScaleManager::instance().SetTimeScale(2);
    // Reset(false) returns the speed to 1 but leaves the stored 2 alone, which is why Reset(true)
    // can bring it back.
    TimeScaleManager::instance().Reset(false);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 1);
    TimeScaleManager::instance().Reset(true);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 2);
}

TEST_F(TimeScaleManagerTest, BattleSpeedDefaultsToOne)
{
    // Nothing has set a speed in this test, so the battle reset has no stored value to restore and
    // uses 1.
    TimeScaleManager::instance().Reset(true);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 1);
}

} // namespace
} // namespace mf
