#pragma once
// What a routine can await. The frame loop resumes each kind at its own stage of the frame:
//   FixedStep   after the next fixed step's FixedUpdate calls
//   NextFrame   in the next frame, after Update
//   Seconds     after Update, in the first frame at least that much game time later (the time
//               scale stretches it; at scale 0 it never ends)
//   RealSeconds the same in unscaled time
//   Until       after Update, in the first frame the predicate holds (not waiting at all when it
//               holds already)
//   EndOfFrame  in this frame after LateUpdate, before drawing
// All waits but Until last at least until the next stage of their kind. The awaitables are
// stateless apart from their argument, so shared instances can be awaited again and again.

#include "engine/routine/Routine.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine
{

namespace detail
{
// Registers the routine's innermost frame with its scheduler; defined with the scheduler.
void SuspendRoutine(Routine::HandleType leaf_, WaitKind kind_, double seconds_ = 0,
                    std::function<bool()> predicate_ = {});
} // namespace detail

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::NEXT_FRAME);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::END_OF_FRAME);
    }
    void await_resume() const noexcept {}
};

struct FixedStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::FIXED_STEP);
    }
    void await_resume() const noexcept {}
};

struct Seconds
{
    double seconds;

    explicit Seconds(double seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

struct RealSeconds
{
    double seconds;

    explicit RealSeconds(double seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::REAL_SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

// Takes a named predicate only: g++ 12 destroys a temporary argument inside a co_await expression
// twice (a lambda with captures, a std::function), so `co_await Until([p] {...})` would corrupt p.
// Name the lambda first: `auto open = [p] {...}; co_await Until(open);`.
struct Until
{
    std::function<bool()> predicate;

    template <class F>
    requires std::is_lvalue_reference_v<F>
    explicit Until(F&& predicate_) : predicate(predicate_) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::HandleType h_) const
    {
        detail::SuspendRoutine(h_, detail::WaitKind::UNTIL, 0, predicate);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
