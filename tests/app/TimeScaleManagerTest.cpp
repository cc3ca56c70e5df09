// The battle speed: the engine's time scale, remembered across runs as a preference.

#include "app/TimeScaleManager.h"

#include "app/LocalPrefsManager.h"
#include "engine/Engine.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mf
{
namespace
{

class TimeScaleManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("mf-timescale-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        LocalPrefsManager::instance().OpenStore(_folder.string());
        _engine = std::make_unique<engine::Engine>();
        TimeScaleManager::instance().Initialize();
    }
    void TearDown() override
    {
        _engine.reset();
        LocalPrefsManager::instance().UnInitialize();
        std::filesystem::remove_all(_folder);
    }

    float Stored() const
    {
        return LocalPrefsManager::instance().LoadFloatData(LocalPrefsManager::Key::GAME_TIME_SCALE, -7,
                                                           false);
    }

    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(TimeScaleManagerTest, SetClampsNegativeToZeroAndStoresIt)
{
    struct Case
    {
        float value, expected;
    };
    for (const Case& c : {Case{2, 2}, Case{-1, 0}, Case{0.5f, 0.5f}})
    {
        TimeScaleManager::instance().SetTimeScale(c.value);
        EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), c.expected) << c.value;
        EXPECT_EQ(_engine->GetTime().timeScale(), c.expected) << c.value;
        EXPECT_EQ(Stored(), c.expected) << c.value;
    }
}

TEST_F(TimeScaleManagerTest, ResetRestoresTheStoredSpeedOnlyInBattle)
{
    TimeScaleManager::instance().SetTimeScale(2);
    TimeScaleManager::instance().Reset(false);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 1);
    TimeScaleManager::instance().Reset(true);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 2);
}

TEST_F(TimeScaleManagerTest, BattleSpeedDefaultsToOne)
{
    TimeScaleManager::instance().Reset(true);
    EXPECT_EQ(TimeScaleManager::instance().GetTimeScale(), 1);
}

} // namespace
} // namespace mf
