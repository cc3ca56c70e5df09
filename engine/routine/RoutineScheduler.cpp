/*
 * Drives coroutines through the stages of a frame. A started routine runs until it awaits
 * something; the awaitable then calls back into Suspend, which files an entry in the wait list of
 * the matching stage. When the frame loop reaches that stage, the list is emptied and its due
 * routines are resumed. Task records are reused by slot, and a generation number tells an old
 * handle or list entry from the routine now in the slot.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>

namespace engine
{

namespace
{
RoutineScheduler* g_current = nullptr;
// Game and real time compared with this slack, so that 60 frames of 1/60 s make one second.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

namespace detail
{
void SuspendRoutine(Routine::HandleType leaf_, WaitKind kind_, double seconds_,
                    std::function<bool()> predicate_)
{
    RoutineTask* task = leaf_.promise().task;
    task->scheduler->Suspend(*task, leaf_, kind_, seconds_, std::move(predicate_));
}
} // namespace detail

RoutineScheduler::RoutineScheduler(const Time& time_) : _time(time_), _previous(g_current)
{
    // The newest scheduler becomes the current one and remembers the one before it by plain
    // pointer, so nested schedulers must be destroyed in reverse order of creation.
    g_current = this;
}

RoutineScheduler::~RoutineScheduler()
{
    // Done while this scheduler is still current, so that destructors in the routine frames can
    // still reach it through their hosts.
    StopEverything();
    if (g_current == this)
        g_current = _previous;
}

RoutineScheduler* RoutineScheduler::Current()
{
    return g_current;
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host_, Routine routine_)
{
    if (!routine_.IsValid())
    {
        Log::Error("RoutineScheduler::Start: the routine is empty (already started or moved from)");
        return {};
    }
    uint32_t slot;
    if (!_freeSlots.empty())
    {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    else
    {
        slot = static_cast<uint32_t>(_tasks.size());
        // Each task has its own allocation, so references to it stay valid when a running routine
        // starts another and the table grows.
        _tasks.push_back(std::make_unique<detail::RoutineTask>());
        _tasks.back()->slot = slot;
    }
    detail::RoutineTask& task = *_tasks[slot];
    // From here the task owns the frame, and _Remove destroys it.
    Routine::HandleType frame = routine_.Release();
    // Must be set before the first resume: SuspendRoutine finds the task through this pointer, and
    // the body may await at once.
    frame.promise().task = &task;
    task.scheduler = this;
    task.host = &host_;
    task.root = frame;
    task.leaf = frame;
    task.error = nullptr;
    task.wait = detail::WaitKind::NONE;
    task.live = true;
    task.running = false;
    task.stopRequested = false;
    task.finished = false;
    ++host_._routineCount;
    ++_liveCount;

    // Taken before the resume, because the routine may finish inside it and _Remove then raises
    // the generation. Started in slot 3 at generation 5 and finished at once, it leaves the task
    // at 6, so the handle correctly reads as not running.
    const RoutineHandle handle{slot, task.generation};
    _Resume(task);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle_) const
{
    if (!handle_.IsValid() || handle_.slot >= _tasks.size())
        return false;
    const detail::RoutineTask& task = *_tasks[handle_.slot];
    // A routine asked to stop counts as stopped at once, though its frame lives on until control
    // returns to _Resume.
    return task.live && task.generation == handle_.generation && !task.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle_)
{
    if (!IsRunning(handle_))
        return;
    detail::RoutineTask& task = *_tasks[handle_.slot];
    if (task.running)
        task.stopRequested = true;
    else
        _Remove(task);
}

void RoutineScheduler::StopAll(RoutineHost& host_)
{
    // Goes by index and reads the size each turn, since _Remove runs destructors that may start
    // routines and grow the table.
    for (size_t i = 0; i < _tasks.size() && host_._routineCount > 0; ++i)
    {
        detail::RoutineTask& task = *_tasks[i];
        if (!task.live || task.host != &host_)
            continue;
        if (task.running)
        {
            // It cannot be destroyed while on the stack; drop its host link so the host may go now.
            task.stopRequested = true;
            task.host = nullptr;
            --host_._routineCount;
        }
        else
            _Remove(task);
    }
}

// The limit on passes keeps this from looping forever when destructors go on starting routines, or
// when a running routine, which is only marked, still counts as live.
void RoutineScheduler::StopEverything()
{
    // By index: a frame's destructors may start routines, which can grow the table. Those are
    // stopped by the next pass.
    for (int pass = 0; pass < 8 && _liveCount > 0; ++pass)
        for (size_t i = 0; i < _tasks.size(); ++i)
        {
            detail::RoutineTask& task = *_tasks[i];
            if (!task.live)
                continue;
            if (task.running)
                task.stopRequested = true;
            else
                _Remove(task);
        }
}

void RoutineScheduler::ResumeFixedStep()
{
    // No due check: a wait made earlier in the same frame may end here.
    _ResumeList(_fixedWaits, false);
}

void RoutineScheduler::ResumeAfterUpdate()
{
    // This list mixes next-frame, timed and predicate waits, so each entry is checked.
    _ResumeList(_frameWaits, true);
}

void RoutineScheduler::ResumeEndOfFrame()
{
    _ResumeList(_endOfFrameWaits, false);
}

void RoutineScheduler::Suspend(detail::RoutineTask& task_, std::coroutine_handle<> leaf_,
                               detail::WaitKind kind_, double seconds_, std::function<bool()>&& predicate_)
{
    // The leaf is the frame to resume; the root stays as it was, for _Remove to destroy.
    task_.leaf = leaf_;
    task_.wait = kind_;
    // Stamped so that _IsDue can hold the wait over to a later frame: made in frame 10, even
    // Seconds(0) ends in frame 11 at the earliest.
    task_.waitFrame = _time.frameCount();
    task_.predicate = std::move(predicate_);
    if (kind_ == detail::WaitKind::SECONDS)
        task_.waitUntil = _time.time() + seconds_;
    else if (kind_ == detail::WaitKind::REAL_SECONDS)
        task_.waitUntil = _time.unscaledTime() + seconds_;
    _ListFor(kind_).push_back(Entry{task_.slot, task_.generation});
}

detail::RoutineTask* RoutineScheduler::_Lookup(Entry entry_) const
{
    // Slots are reused but never taken out of the table, so the index stays valid; the generation
    // shows whether the entry's routine is still there.
    detail::RoutineTask* task = _tasks[entry_.slot].get();
    if (!task->live || task->generation != entry_.generation)
        return nullptr;
    return task;
}

std::vector<RoutineScheduler::Entry>& RoutineScheduler::_ListFor(detail::WaitKind kind_)
{
    switch (kind_)
    {
    case detail::WaitKind::FIXED_STEP:
        return _fixedWaits;
    case detail::WaitKind::END_OF_FRAME:
        return _endOfFrameWaits;
    default:
        return _frameWaits;
    }
}

bool RoutineScheduler::_IsDue(const detail::RoutineTask& task_) const
{
    // Waits made earlier in this frame belong to the next one.
    if (task_.waitFrame >= _time.frameCount())
        return false;
    switch (task_.wait)
    {
    case detail::WaitKind::SECONDS:
        // A wait of 1 second made at time 2.0 is due at 3.0 less the slack, so a clock summed up
        // to 2.9999999 already ends it.
        return _time.time() + TIME_EPSILON >= task_.waitUntil;
    case detail::WaitKind::REAL_SECONDS:
        return _time.unscaledTime() + TIME_EPSILON >= task_.waitUntil;
    case detail::WaitKind::UNTIL:
        // Calling an empty std::function would throw, so an empty predicate counts as not
        // fulfilled.
        return task_.predicate && task_.predicate();
    default:
        return true;
    }
}

void RoutineScheduler::_ResumeList(std::vector<Entry>& list_, bool checkDue_)
{
    if (list_.empty())
        return;
    // Waits registered while this list runs land in the emptied list and wait for the next stage.
    _resuming.swap(list_);
    for (const Entry entry : _resuming)
    {
        detail::RoutineTask* task = _Lookup(entry);
        // Stopping a routine leaves its entry in the wait list; such leftovers are dropped here.
        if (!task || task->running || task->stopRequested)
            continue;
        if (checkDue_ && !_IsDue(*task))
        {
            list_.push_back(entry);
            continue;
        }
        _Resume(*task);
    }
    // Clearing keeps the capacity, which the next swap hands back to a wait list.
    _resuming.clear();
}

void RoutineScheduler::_Resume(detail::RoutineTask& task_)
{
    task_.wait = detail::WaitKind::NONE;
    // The old wait is cleared before the resume, not after, because the routine may suspend again
    // inside it and Suspend then stores the new wait here.
    task_.predicate = nullptr;
    // While this is set, Stop and StopAll only mark the task: destroying a coroutine that is not
    // suspended is undefined behaviour.
    task_.running = true;
    task_.leaf.resume();
    task_.running = false;
    if (task_.finished && task_.error)
    {
        // Rethrown only to get at the message. The exception ends here, so one failed routine does
        // not keep the rest of the list from running.
        try
        {
            std::rethrow_exception(task_.error);
        }
        catch (const std::exception& e)
        {
            Log::Error("RoutineScheduler::Resume: a routine failed: {}", e.what());
        }
        catch (...)
        {
            Log::Error("RoutineScheduler::Resume: a routine failed with an unknown exception");
        }
    }
    // A stop requested during the run takes effect here, once the frame is off the stack.
    if (task_.finished || task_.stopRequested)
        _Remove(task_);
}

void RoutineScheduler::_Remove(detail::RoutineTask& task_)
{
    // Copied out because the task is wiped first, and a routine started by the frame's destructors
    // may already take over the slot. Nothing may touch the task after the destroy.
    const std::coroutine_handle<> root = task_.root;
    if (task_.host)
        --task_.host->_routineCount;
    task_.host = nullptr;
    task_.root = {};
    task_.leaf = {};
    task_.error = nullptr;
    task_.predicate = nullptr;
    task_.live = false;
    // Makes all handles and list entries of the ended routine stale.
    ++task_.generation;
    --_liveCount;
    _freeSlots.push_back(task_.slot);
    // Last: the frame's destructors may start or stop other routines.
    root.destroy();
}

} // namespace engine
