// Staged routines: every wait, nesting, stopping, and what happens to a routine whose host goes away.

#include "EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <type_traits>

using enginetest::LogCapture;
using Journal = std::vector<std::string>;

namespace
{

// Every frame is 0.01 s: two frames per fixed step, 100 frames per second.
engine::EngineOptions CentisecondFrames()
{
    engine::EngineOptions options;
    options.frameTime = std::make_unique<engine::FixedFrameTime>(0.01);
    return options;
}

class RoutineTest : public ::testing::Test
{
protected:
    // Steps until the frame count reaches frame_.
    void StepTo(uint64_t frame_)
    {
        // Does nothing if the frame count is already at or past frame_, so time never has to go
        // back.
        while (engine.GetTime().frameCount() < frame_)
            engine.Step();
    }
    uint64_t frame() const { return engine.GetTime().frameCount(); }

    // Declared before host, so it is destroyed after it: the host goes away while the engine its
    // routines run in still exists.
    engine::Engine engine{CentisecondFrames()};
    engine::RoutineHost host;
};

// Records the frame it resumes in, after one wait of the given kind.
template <class Wait>
engine::Routine ResumeFrameAfter(Wait wait_, const engine::Engine* engine_, int64_t* frame_)
{
    // The result is written only after the wait, so a caller that starts it at -1 can tell a
    // routine that is still waiting from one that resumed.
    co_await wait_;
    *frame_ = static_cast<int64_t>(engine_->GetTime().frameCount());
}

TEST_F(RoutineTest, EachWaitResumesInItsFrameStage)
{
    // Started between frames 2 and 3; frame 3 has no fixed step, frame 4 has one.
    StepTo(2);
    int64_t nextFrame = -1, endOfFrame = -1, fixedStep = -1, seconds = -1, realSeconds = -1;
    host.StartRoutine(ResumeFrameAfter(engine::NextFrame{}, &engine, &nextFrame));
    host.StartRoutine(ResumeFrameAfter(engine::EndOfFrame{}, &engine, &endOfFrame));
    host.StartRoutine(ResumeFrameAfter(engine::FixedStep{}, &engine, &fixedStep));
    host.StartRoutine(ResumeFrameAfter(engine::Seconds(0.05), &engine, &seconds));
    host.StartRoutine(ResumeFrameAfter(engine::RealSeconds(0.03), &engine, &realSeconds));
    // StartRoutine has already run each body up to its wait, and none of the five can finish
    // before a frame is stepped.
    EXPECT_EQ(host.routineCount(), 5u);
    StepTo(20);
    EXPECT_EQ(nextFrame, 3);
    EXPECT_EQ(endOfFrame, 3);
    // Fixed steps are 0.02 s long, so with 0.01 s frames they fall on even frames: 0.03 s at frame
    // 3 completes none, 0.04 s at frame 4 completes the second.
    EXPECT_EQ(fixedStep, 4);
    EXPECT_EQ(seconds, 7) << "0.05 s after frame 2's time of 0.02 s";
    // Real time was 0.02 s at the start, so the 0.03 s wait is over at 0.05 s, which is frame 5.
    EXPECT_EQ(realSeconds, 5);
    EXPECT_EQ(host.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineRunsSynchronouslyUpToItsFirstWait)
{
    Journal journal;
    // The journal is a parameter and not a capture because parameters are copied into the
    // coroutine frame. Captures stay in the lambda object, which would then have to outlive the
    // routine.
    auto body = [](Journal* journal_) -> engine::Routine
    {
        journal_->push_back("before");
        co_await engine::NextFrame{};
        journal_->push_back("after");
    };
    const engine::RoutineHandle handle = host.StartRoutine(body(&journal));
    // No frame has been stepped yet, so "before" can only have been written inside StartRoutine.
    EXPECT_EQ(journal, (Journal{"before"}));
    EXPECT_TRUE(engine.IsRunning(handle));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    EXPECT_FALSE(engine.IsRunning(handle));
}

// Never ends by itself. The count goes up only after a wait, so it equals the number of times the
// routine was resumed, and count_ is not touched before the first resume.
engine::Routine CountFrames(int* count_)
{
    for (;;)
    {
        co_await engine::NextFrame{};
        ++*count_;
    }
}

TEST_F(RoutineTest, NextFrameFromInsideTheStageWaitsAWholeFrame)
{
    int count = 0;
    host.StartRoutine(CountFrames(&count));
    for (int i = 0; i < 5; ++i)
        engine.Step();
    // The routine asks for its next wait while the stage is still resuming routines. Had that new
    // wait been served in the same stage, the count would pass 5.
    EXPECT_EQ(count, 5);
}

engine::Routine RepeatEndOfFrame(int* count_)
{
    for (;;)
    {
        co_await engine::EndOfFrame{};
        ++*count_;
    }
}

TEST_F(RoutineTest, SharedEndOfFrameWaitResumesOncePerFrame)
{
    int count = 0;
    host.StartRoutine(RepeatEndOfFrame(&count));
    for (int i = 0; i < 4; ++i)
        engine.Step();
    // Same rule as for NextFrame: a wait added while the end-of-frame stage runs belongs to the
    // next frame, so four steps give four resumes.
    EXPECT_EQ(count, 4);
}

// Until refuses a temporary predicate: g++ 12 destroys temporaries inside co_await twice.
static_assert(!std::is_constructible_v<engine::Until, decltype([] { return true; })>);
// An rvalue std::function is refused and an lvalue accepted, so each predicate must be a named
// variable. Declared in the routine's body, it lives in the coroutine frame for as long as the
// wait may call it.
static_assert(!std::is_constructible_v<engine::Until, std::function<bool()>>);
static_assert(std::is_constructible_v<engine::Until, std::function<bool()>&>);

TEST_F(RoutineTest, UntilDestroysWhatItsPredicateCapturesExactlyOnce)
{
    // The shared count shows what happens to the copies: one goes into the held_ parameter and
    // another into the capture of isOpen, both kept in the coroutine frame.
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owner;
    bool open = false;
    auto waitFor = [](std::shared_ptr<int> held_, const bool* open_) -> engine::Routine
    {
        auto isOpen = [held_, open_]
        {
            return *open_;
        };
        co_await engine::Until(isOpen);
    };
    host.StartRoutine(waitFor(owner, &open));
    StepTo(2);
    EXPECT_GT(owner.use_count(), 1); // the waiting routine still holds it
    open = true;
    // Frame 3 finds the predicate true. The routine runs to its end and its frame is destroyed
    // together with both copies.
    StepTo(3);
    // The test now drops its own reference. The watch expires only if the routine left no copy
    // behind.
    owner.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(RoutineTest, UntilChecksEveryFrameAndSkipsTheWaitWhenAlreadyTrue)
{
    bool open = false;
    int64_t resumed = -1;
    auto waitFor = [](const bool* open_, const engine::Engine* engine_, int64_t* at_) -> engine::Routine
    {
        auto isOpen = [open_]
        {
            return *open_;
        };
        co_await engine::Until(isOpen);
        *at_ = static_cast<int64_t>(engine_->GetTime().frameCount());
    };
    host.StartRoutine(waitFor(&open, &engine, &resumed));
    // Three frames check a false predicate without resuming; -1 is still in place.
    StepTo(3);
    EXPECT_EQ(resumed, -1);
    open = true;
    // This step is frame 4, the first one whose check sees open as true.
    engine.Step();
    EXPECT_EQ(resumed, 4);

    resumed = -1;
    host.StartRoutine(waitFor(&open, &engine, &resumed));
    // No step lies between the start and this check, so the whole body ran inside StartRoutine
    // while the frame count was still 4.
    EXPECT_EQ(resumed, 4) << "a predicate that holds already does not wait";
}

TEST_F(RoutineTest, SecondsFollowTheTimeScaleAndRealSecondsIgnoreIt)
{
    int64_t scaled = -1, real = -1;
    engine.GetTime().SetTimeScale(0);
    host.StartRoutine(ResumeFrameAfter(engine::Seconds(0.02), &engine, &scaled));
    host.StartRoutine(ResumeFrameAfter(engine::RealSeconds(0.02), &engine, &real));
    StepTo(10);
    EXPECT_EQ(scaled, -1) << "paused game time never elapses";
    // Real time runs on at 0.01 s a frame, so 0.02 s is reached at frame 2 although game time
    // stands still.
    EXPECT_EQ(real, 2);
    // Game time is still 0 after ten paused frames. Frame 11 adds 0.01 * 2 = 0.02 s, exactly the
    // length of the wait.
    engine.GetTime().SetTimeScale(2);
    engine.Step();
    EXPECT_EQ(scaled, 11) << "one frame at double speed is 0.02 s of game time";
}

// Nesting: the outer routine resumes in the same stage the inner one finishes.
engine::Routine Inner(Journal* journal_, const engine::Engine* engine_)
{
    // Both entries carry the frame number, so the journal shows the order of events as well as the
    // frame each one fell in.
    journal_->push_back("inner start " + std::to_string(engine_->GetTime().frameCount()));
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    journal_->push_back("inner end " + std::to_string(engine_->GetTime().frameCount()));
}

// Awaiting a Routine starts it at once and suspends this one until it ends.
engine::Routine Outer(Journal* journal_, const engine::Engine* engine_)
{
    journal_->push_back("outer start");
    co_await Inner(journal_, engine_);
    journal_->push_back("outer resumed " + std::to_string(engine_->GetTime().frameCount()));
    co_await Inner(journal_, engine_);
    journal_->push_back("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNestedAndResumesInTheSameFrame)
{
    Journal journal;
    host.StartRoutine(Outer(&journal, &engine));
    StepTo(6);
    // The first Inner starts in frame 0 and ends two waits later in frame 2. Outer resumes in that
    // same frame and starts the second Inner there, which ends in frame 4. A frame lost at either
    // handover would shift the later numbers.
    EXPECT_EQ(journal, (Journal{"outer start", "inner start 0", "inner end 2", "outer resumed 2",
                                "inner start 2", "inner end 4", "outer end"}));
}

engine::Routine Immediate(int* value_)
{
    *value_ += 1;
    // Makes this function a coroutine although it has no wait, so it finishes during its
    // synchronous start.
    co_return;
}

engine::Routine AwaitImmediateTwice(int* value_)
{
    co_await Immediate(value_);
    co_await Immediate(value_);
    *value_ *= 10;
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitsCompletesInline)
{
    int value = 0;
    const engine::RoutineHandle handle = host.StartRoutine(AwaitImmediateTwice(&value));
    // (0 + 1 + 1) * 10 = 20 with no step taken: both inner routines and the rest of the outer one
    // ran inside StartRoutine.
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(engine.IsRunning(handle));
}

// Counts its live frames so a test can see that stopping destroyed every level.
struct FrameGuard
{
    explicit FrameGuard(int* live_) : live(live_) { ++*live; }
    ~FrameGuard() { --*live; }
    // Not owned. The counter must outlive every routine that holds a guard, as the destructor
    // writes through it.
    int* live;
};

engine::Routine GuardedInner(int* live_, bool* resumed_)
{
    // Lives in the coroutine frame, so its destructor runs both when the body ends and when the
    // frame is destroyed in the middle of a wait.
    FrameGuard guard(live_);
    // Far longer than the tests step, so resumed_ turns true only if something wakes the routine
    // too early.
    co_await engine::Seconds(100);
    *resumed_ = true;
}

engine::Routine GuardedOuter(int* live_, bool* resumed_)
{
    FrameGuard guard(live_);
    co_await GuardedInner(live_, resumed_);
    *resumed_ = true;
}

TEST_F(RoutineTest, StoppingMidWaitDestroysEveryNestedFrame)
{
    int live = 0;
    bool resumed = false;
    const engine::RoutineHandle handle = host.StartRoutine(GuardedOuter(&live, &resumed));
    // Both levels are already waiting when StartRoutine returns, one guard in each frame.
    EXPECT_EQ(live, 2);
    engine.Step();
    engine.StopRoutine(handle);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(engine.IsRunning(handle));
    EXPECT_EQ(host.routineCount(), 0u);
    engine.StopRoutine(handle); // a stale handle is harmless
    // Gives a leftover wait entry the chance to resume a destroyed frame, which must not happen.
    for (int i = 0; i < 3; ++i)
        engine.Step();
    EXPECT_FALSE(resumed);
}

// Stops another routine that waits in the same stage, later in the list.
engine::Routine StopOtherNextFrame(engine::RoutineHandle* other_)
{
    co_await engine::NextFrame{};
    engine::Engine::Current().StopRoutine(*other_);
}

TEST_F(RoutineTest, RoutineStoppedEarlierInTheSameStageIsNotResumed)
{
    int count = 0;
    engine::RoutineHandle victim;
    // Started first, so its wait comes before the victim's and the stop takes effect while the
    // stage is still working through its routines.
    host.StartRoutine(StopOtherNextFrame(&victim));
    victim = host.StartRoutine(CountFrames(&count));
    engine.Step();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(engine.IsRunning(victim));
}

TEST_F(RoutineTest, ReusedSlotIsNotWokenByTheStoppedRoutinesWait)
{
    int count = 0;
    const engine::RoutineHandle first = host.StartRoutine(CountFrames(&count));
    engine.StopRoutine(first);
    int live = 0;
    bool resumed = false;
    const engine::RoutineHandle second = host.StartRoutine(GuardedInner(&live, &resumed));
    // The slot is reused but the handles differ, so a handle identifies more than a slot. That is
    // how the old handle can report not running while the new one does.
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_NE(second, first);
    // The stopped routine had a NextFrame wait for this slot. If entries were matched by slot
    // alone, this step would resume the second routine long before its 100 s are over.
    engine.Step();
    EXPECT_FALSE(resumed) << "the old wait entry belongs to the stopped routine";
    EXPECT_FALSE(engine.IsRunning(first));
    EXPECT_TRUE(engine.IsRunning(second));
    // Needed before the test returns: the guard writes to live when its frame is destroyed, and
    // the fixture's host outlives this local variable.
    host.StopAllRoutines();
}

TEST_F(RoutineTest, StopAllStopsOnlyThatHostsRoutines)
{
    engine::RoutineHost other;
    int mine = 0, theirs = 0;
    host.StartRoutine(CountFrames(&mine));
    host.StartRoutine(CountFrames(&mine));
    other.StartRoutine(CountFrames(&theirs));
    engine.Step();
    host.StopAllRoutines();
    engine.Step();
    // Two routines share this counter and each ran for one frame, 2 * 1. The other host's single
    // routine ran for both frames, 1 * 2.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 2);
    EXPECT_EQ(engine.Routines().liveCount(), 1u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirHostObjectAtTheEndOfTheFrame)
{
    int live = 0;
    bool resumed = false;
    engine::Object* object = engine::Object::Create("Host");
    object->StartRoutine(GuardedOuter(&live, &resumed));
    engine::Object::Destroy(object);
    EXPECT_EQ(live, 2) << "destruction is deferred";
    // The end of this frame carries out the destruction, and the object takes its routine and both
    // nested frames with it.
    engine.Step();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(engine.Routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirHostComponentAndWithAManagerHost)
{
    int live = 0;
    bool resumed = false;
    engine::Object* object = engine::Object::Create("Host");
    auto* component = object->AddComponent<engine::Component>();
    component->StartRoutine(GuardedOuter(&live, &resumed));
    // Unlike Destroy, this takes effect within the call, so the frames are gone without a step.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(live, 0);

    {
        engine::RoutineHost manager;
        manager.StartRoutine(GuardedOuter(&live, &resumed));
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0) << "a manager's host stops its routines when it goes";
}

// Destroys its own host object, then waits: it must not be resumed again.
engine::Routine DestroyOwnHost(engine::Object* host_, int* steps_)
{
    ++*steps_;
    // The host goes away while this body is still running. The body carries on to its next wait,
    // so code before that wait must not use host_ any more.
    engine::Object::DestroyImmediate(host_);
    co_await engine::NextFrame{};
    ++*steps_;
}

TEST_F(RoutineTest, RoutineThatDestroysItsHostEndsAtItsNextWait)
{
    int steps = 0;
    engine::Object* object = engine::Object::Create("Host");
    // The body runs up to its wait inside this call, so the object is already destroyed when it
    // returns and must not be used afterwards.
    object->StartRoutine(DestroyOwnHost(object, &steps));
    engine.Step();
    engine.Step();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine.Routines().liveCount(), 0u);
}

engine::Routine Throws()
{
    // The wait comes first so that the exception is thrown during a frame and not inside
    // StartRoutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("broken step");
}

engine::Routine AwaitsThrower(bool* after_)
{
    co_await Throws();
    *after_ = true;
}

TEST_F(RoutineTest, FailureInANestedRoutineEndsTheWholeRoutineWithAMessage)
{
    LogCapture log;
    bool after = false;
    host.StartRoutine(AwaitsThrower(&after));
    // The exception passes from the inner routine through the outer one, skips the line after the
    // await, and ends up as a log message instead of leaving Step.
    engine.Step();
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.Contains("broken step"));
    EXPECT_EQ(host.routineCount(), 0u);
}

TEST_F(RoutineTest, StartingAnEmptyRoutineIsReported)
{
    LogCapture log;
    // The null counter is never used, since this routine is not started. Moving it into taken
    // leaves the original without a coroutine, which is the empty case under test.
    engine::Routine routine = CountFrames(nullptr);
    engine::Routine taken = std::move(routine);
    EXPECT_FALSE(host.StartRoutine(std::move(routine)).IsValid());
    EXPECT_TRUE(log.Contains("empty"));
}

TEST(RoutineWithoutEngineTest, StartingWithNoFrameLoopIsReportedAndDoesNotRun)
{
    LogCapture log;
    engine::RoutineHost host;
    int count = 0;
    // No Engine exists here. The refusal shows as an invalid handle together with a log message.
    EXPECT_FALSE(host.StartRoutine(CountFrames(&count)).IsValid());
    EXPECT_TRUE(log.Contains("no frame loop"));
}

TEST(RoutineWithoutEngineTest, TearingTheEngineDownDestroysRoutinesOfLongerLivedHosts)
{
    engine::RoutineHost manager;
    int live = 0;
    bool resumed = false;
    {
        // Lives in a smaller scope than the host, so it is destroyed first and has to clear the
        // host's routines as well as its own records.
        engine::Engine engine;
        manager.StartRoutine(GuardedOuter(&live, &resumed));
        engine.Step();
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(manager.routineCount(), 0u);
    // A host is not tied to the engine it first ran in: the same one starts routines in the next
    // engine.
    engine::Engine again;
    manager.StartRoutine(GuardedOuter(&live, &resumed));
    EXPECT_EQ(live, 2);
    manager.StopAllRoutines();
    EXPECT_EQ(live, 0);
}

} // namespace
