/*
 * Passes control between nested routines by returning the coroutine to resume next, keeping the
 * shared task's leaf in step.
 */
#include "engine/routine/Routine.h"

namespace engine
{

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType self_) noexcept
{
    promise_type& promise = self_.promise();
    if (promise.continuation)
    {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    // Without a continuation this is the outermost routine, so its end finishes the task.
    promise.task->finished = true;
    promise.task->error = promise.error;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(HandleType parent_) noexcept
{
    promise_type& inner = child.promise();
    inner.task = parent_.promise().task;
    inner.continuation = parent_;
    inner.task->leaf = child;
    return child;
}

} // namespace engine
