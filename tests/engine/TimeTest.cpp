// Frame time, the time scale, fixed steps, and the injectable clocks.

#include "EngineTestSupport.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

using enginetest::LogCapture;

namespace
{

class FixedCounter : public engine::Component
{
public:
    void FixedUpdate() override
    {
        ++steps;
        // Read during the step, because deltaTime has the fixed length only while fixed updates
        // run.
        lastDelta = engine::Engine::Current().GetTime().deltaTime();
    }
    int steps = 0;
    float lastDelta = 0;
};

// One row per time scale. The expected steps are the scaled second divided by 0.02 s, for example
// 0.5 / 0.02 = 25 for Half.
struct ScaleCase
{
    const char* name;
    float scale;
    int expectedSteps; // over 60 frames of 1/60 s
    double expectedTime;
};

class FixedStepsAtTimeScale : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(FixedStepsAtTimeScale, OneSecondOfFrames)
{
    engine::Engine engine;
    const ScaleCase& c = GetParam();
    ASSERT_TRUE(engine.GetTime().SetTimeScale(c.scale));
    auto* counter = engine::Object::Create("C")->AddComponent<FixedCounter>();
    engine.Run(60);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    EXPECT_NEAR(engine.GetTime().time(), c.expectedTime, 1e-9);
    // Unscaled time covers the same 60 frames at every scale, including the paused one.
    EXPECT_NEAR(engine.GetTime().unscaledTime(), 1.0, 1e-9);
    // The paused case runs no fixed step, so lastDelta would still be its initial 0.
    if (c.expectedSteps > 0)
    {
        EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f) << "deltaTime inside a fixed step is the fixed step";
    }
}

// The last argument names each test after its row. GoogleTest requires these names to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepsAtTimeScale,
                         ::testing::Values(ScaleCase{"Paused", 0, 0, 0}, ScaleCase{"Normal", 1, 50, 1},
                                           ScaleCase{"Double", 2, 100, 2}, ScaleCase{"Half", 0.5f, 25, 0.5}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info_) { return info_.param.name; });

TEST(TimeTest, NoFrameAdvancesGameTimeMoreThanTheCapAtAnyTimeScale)
{
    engine::Time time;
    // The 10 s frame is cut to 0.25 s of game time. That holds 12 steps of 0.02 s and leaves 0.01
    // s for later frames, while the unscaled delta keeps the full 10 s.
    const int steps = time.BeginFrame(10.0);
    EXPECT_FLOAT_EQ(time.deltaTime(), engine::Time::MAXIMUM_DELTA_TIME);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 10.0f);
    EXPECT_EQ(steps, 12) << "a quarter of a second holds 12 whole fixed steps";

    // Sped up, a frame well under the cap's real length still stops at the cap: a battle at double
    // speed on a screen that stalls moves in the steps the replay verifier plays.
    ASSERT_TRUE(time.SetTimeScale(2));
    // 0.2 s at double speed would be 0.4 s, over the cap. The 0.1 s frame below gives 0.2 s and
    // passes unchanged.
    time.BeginFrame(0.2);
    EXPECT_FLOAT_EQ(time.deltaTime(), engine::Time::MAXIMUM_DELTA_TIME);
    time.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.2f);
    ASSERT_TRUE(time.SetTimeScale(100));
    // Time left over from earlier frames, always less than one step, can add one step to the 12
    // that the cap holds.
    EXPECT_LE(time.BeginFrame(10.0), 13) << "no frame runs more fixed steps than the cap holds";
}

TEST(TimeTest, BadTimeScalesAreRefused)
{
    LogCapture log;
    engine::Time time;
    EXPECT_FALSE(time.SetTimeScale(-1));
    EXPECT_FALSE(time.SetTimeScale(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(time.SetTimeScale(std::numeric_limits<float>::infinity()));
    // A refused value leaves the scale as it was, here the initial 1.
    EXPECT_FLOAT_EQ(time.timeScale(), 1);
    EXPECT_TRUE(log.Contains("Time::SetTimeScale"));
}

TEST(TimeTest, BrokenFrameLengthsCountAsZero)
{
    engine::Time time;
    EXPECT_EQ(time.BeginFrame(-5), 0);
    EXPECT_EQ(time.BeginFrame(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(time.time(), 0);
    // Both broken frames are still counted, although neither moves time nor runs a fixed step.
    EXPECT_EQ(time.frameCount(), 2u);
}

TEST(UtcClockTest, FakeClockStandsStillUntilMoved)
{
    engine::FakeUtcClock clock = engine::FakeUtcClock::AtUnixMs(1'700'000'000'000);
    EXPECT_EQ(clock.NowUnixMs(), 1'700'000'000'000);
    clock.Advance(std::chrono::hours(24));
    // 24 hours are 86,400,000 ms, added to the starting value.
    EXPECT_EQ(clock.NowUnixMs(), 1'700'086'400'000);
}

TEST(UtcClockTest, EngineUsesTheInjectedClock)
{
    engine::EngineOptions options;
    options.utcClock = std::make_unique<engine::FakeUtcClock>(engine::FakeUtcClock::AtUnixMs(42'000));
    // The options own the clock through a unique_ptr, so they have to be moved into the engine.
    engine::Engine engine(std::move(options));
    EXPECT_EQ(engine.Utc().NowUnixMs(), 42'000);
    engine.SetUtcClock(nullptr);
    // The system clock's value is not known in advance, so the test only asks for a time far later
    // than the fake 42,000 ms.
    EXPECT_GT(engine.Utc().NowUnixMs(), 1'600'000'000'000) << "null restores the system clock";
}

} // namespace
