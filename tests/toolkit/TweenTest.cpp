/*
 * Checks that tweens and springs end on their exact target, at the expected frame, and report it
 * once. Time advances only through stepped frames of 1/60 s, so a duration turns into a frame
 * count: time times 60, rounded up. Each test starts a motion on an object, runs frames up to a
 * point of interest and reads the object's alpha, position, rotation or scale. Final values are
 * compared exactly, because a motion that stopped merely near its target would leave the object
 * slightly off for good.
 */
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Springs.h"
#include "toolkit/Tweens.h"

#include <gtest/gtest.h>

namespace toolkittest
{
namespace
{

using toolkit::TweenStyle;

// One way of playing a tween from 0.1 to 0.7. The cycle limit counts single runs, so a ping-pong
// with an even limit ends back at 0.1 and one with an odd limit at 0.7.
struct TweenCase
{
    const char* name;
    TweenStyle style;
    int cycleLimit;
    bool reverse;
    float delay;
    float expectedEnd;  // alpha once finished
    int framesToFinish; // at 60 frames per second, duration 0.51 s
};

class TweenFinishTest : public UITest, public ::testing::WithParamInterface<TweenCase>
{
};

// Checks the frame before the expected end and the end frame itself, so finishing either early or
// late fails. The 60 frames after that show that a finished tween disables itself, keeps its value
// and does not call back again.
TEST_P(TweenFinishTest, EndsExactlyOnItsTargetAndCallsBackOnce)
{
    const TweenCase c = GetParam();
    engine::Object* object = Child("Faded");
    // The alpha being tweened belongs to this widget.
    object->AddComponent<toolkit::Widget>();
    auto* tween = object->AddComponent<toolkit::TweenAlpha>();
    tween->SetFrom(0.1f);
    tween->SetTo(0.7f);
    tween->SetDuration(0.51f);
    tween->SetDelay(c.delay);
    tween->SetStyle(c.style);
    tween->SetCycleLimit(c.cycleLimit);
    if (c.reverse)
    {
        tween->PlayReverse();
        // Comes after the direction is set, so that the run starts at 0.7, the beginning for a
        // reversed tween, and has the full way to go.
        tween->ResetToBeginning();
    }
    int finished = 0;
    tween->onFinished().Add([&] { ++finished; });

    Frames(c.framesToFinish - 1);
    EXPECT_EQ(finished, 0) << c.name;
    EXPECT_TRUE(tween->enabled()) << c.name;
    Frames(1);
    EXPECT_EQ(finished, 1) << c.name;
    EXPECT_EQ(object->GetComponent<toolkit::Widget>()->alpha(), c.expectedEnd) << c.name;
    EXPECT_FALSE(tween->enabled()) << c.name;
    Frames(60);
    EXPECT_EQ(finished, 1) << c.name;
    EXPECT_EQ(object->GetComponent<toolkit::Widget>()->alpha(), c.expectedEnd) << c.name;
}

// 0.51 s is 30.6 frames: the last frame overshoots the end, which the tween must not show.
INSTANTIATE_TEST_SUITE_P(
    Styles, TweenFinishTest,
    ::testing::Values(TweenCase{"once", TweenStyle::ONCE, 0, false, 0, 0.7f, 31},
                      TweenCase{"reverse", TweenStyle::ONCE, 0, true, 0, 0.1f, 31},
                      TweenCase{"delayed", TweenStyle::ONCE, 0, false, 0.26f, 0.7f, 47},
                      TweenCase{"loop x2", TweenStyle::LOOP, 2, false, 0, 0.7f, 62},
                      TweenCase{"ping-pong x2", TweenStyle::PING_PONG, 2, false, 0, 0.1f, 62},
                      TweenCase{"ping-pong x3", TweenStyle::PING_PONG, 3, false, 0, 0.7f, 92}),
    [](const auto& info_)
    {
        // Test names may hold letters, digits and underscores, so "ping-pong x2" becomes
        // "ping_pong_x2". The cast matters because isalnum is undefined for negative char values.
        std::string name = info_.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The delay is 30 frames and the motion 12, so 29 frames show no movement and 49 are enough for
// both.
TEST_F(UITest, DelayHoldsTheTweenAndResetReplaysIt)
{
    engine::Object* object = Child("Moved");
    auto* tween = toolkit::TweenPosition::Begin(*object, 0.2f, {100, 50, 0});
    tween->SetDelay(0.5f);
    // Begin has already started the tween, so it is reset for the new delay to count from the
    // beginning.
    tween->ResetToBeginning();
    int finished = 0;
    tween->onFinished().Add([&] { ++finished; });
    Frames(29);
    EXPECT_EQ(object->localPosition(), engine::Vector3(0, 0, 0));
    Frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->localPosition(), engine::Vector3(100, 50, 0));

    tween->Replay(); // back to the start at once, then the delay again
    EXPECT_EQ(object->localPosition(), engine::Vector3(0, 0, 0));
    Frames(50);
    // The listener stays attached across a replay, so the count goes on from 1 to 2.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(object->localPosition(), engine::Vector3(100, 50, 0));
}

// 100 frames are 1.667 s, or 5.55 turns of 0.3 s, so five cycles are complete. The angle must wrap
// before it shows 360.
TEST_F(UITest, EndlessLoopsNeverFinishAndStayInRange)
{
    engine::Object* object = Child("Spinning");
    auto* tween = object->AddComponent<toolkit::TweenRotation>();
    tween->SetFrom({0, 0, 0});
    tween->SetTo({0, 0, 360});
    tween->SetDuration(0.3f);
    tween->SetStyle(TweenStyle::LOOP);
    int finished = 0;
    tween->onFinished().Add([&] { ++finished; });
    for (int i = 0; i < 100; ++i)
    {
        Frames(1);
        ASSERT_GE(object->localRotation().z, 0);
        ASSERT_LT(object->localRotation().z, 360);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tween->cycles(), 5);
}

TEST_F(UITest, ScaleTweenEasesAndBeginRestartsFromTheCurrentValue)
{
    engine::Object* object = Child("Pulse");
    auto* tween = toolkit::TweenScale::Begin(*object, 0.5f, {2, 2, 1});
    tween->SetMethod(toolkit::TweenMethod::EASE_IN);
    Frames(15);
    // 15 frames are half of the 0.5 s, where a linear tween from 1 to 2 would be at 1.5.
    EXPECT_LT(object->localScale().x, 1.5f); // ease-in is behind linear halfway
    EXPECT_GT(object->localScale().x, 1.0f);
    const float midway = object->localScale().x;
    // A second Begin reuses the tween already on the object, which is why the old pointer can be
    // asked for the new start. Starting from the current scale avoids a visible jump.
    toolkit::TweenScale::Begin(*object, 0.5f, {1, 1, 1});
    EXPECT_FLOAT_EQ(tween->from().x, midway);
    Frames(31);
    EXPECT_EQ(object->localScale(), engine::Vector3(1, 1, 1));
}

// Compared exactly, because the end value of a tween depends on its curve giving precisely 1.
// Progress beyond 1 must be limited too, as the last frame of a tween usually overshoots.
TEST(Ease, EveryMethodStartsAtZeroAndEndsAtOne)
{
    using toolkit::TweenMethod;
    for (auto m : {TweenMethod::LINEAR, TweenMethod::EASE_IN, TweenMethod::EASE_OUT, TweenMethod::EASE_IN_OUT,
                   TweenMethod::BOUNCE_IN, TweenMethod::BOUNCE_OUT})
    {
        EXPECT_EQ(toolkit::Ease(m, 0), 0) << static_cast<int>(m);
        EXPECT_EQ(toolkit::Ease(m, 1), 1) << static_cast<int>(m);
        EXPECT_EQ(toolkit::Ease(m, 1.5f), 1) << static_cast<int>(m);
    }
}

// After 10 frames the spring has covered more than half the way without overshooting. It then has
// to snap onto the target and switch itself off, since an approach that slows down with distance
// would otherwise only get closer.
TEST_F(UITest, SpringPositionArrivesExactlyAndCallsBackOnce)
{
    engine::Object* object = Child("Sprung");
    int finished = 0;
    auto* spring = toolkit::SpringPosition::Begin(*object, {300, -120, 0}, 12);
    spring->onFinished().Add([&] { ++finished; });
    Frames(10);
    EXPECT_GT(object->localPosition().x, 150); // fast at first
    EXPECT_LT(object->localPosition().x, 300);
    Frames(120);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->localPosition(), engine::Vector3(300, -120, 0));
    EXPECT_FALSE(spring->enabled());
}

} // namespace
} // namespace toolkittest
