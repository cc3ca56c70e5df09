#pragma once
// Runs the started routines: keeps one wait list per frame stage and resumes what is due when the
// frame loop reaches that stage. Lists are swapped, not rebuilt, so a steady frame allocates nothing.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Time;

class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Time& time_);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    // Destroys every routine frame still waiting.
    ~RoutineScheduler();

    // The scheduler of the running frame loop, or null.
    static RoutineScheduler* Current();

    // Runs the routine at once up to its first wait. An empty routine gives an invalid handle.
    RoutineHandle Start(RoutineHost& host_, Routine routine_);
    bool IsRunning(RoutineHandle handle_) const;
    // A routine stopped while it runs (it stops itself or its host) ends at its next wait.
    void Stop(RoutineHandle handle_);
    void StopAll(RoutineHost& host_);
    void StopEverything();
    uint32_t liveCount() const { return _liveCount; }

    // Frame stages.
    bool HasFixedStepWaits() const { return !_fixedWaits.empty(); }
    void ResumeFixedStep();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    void Suspend(detail::RoutineTask& task_, std::coroutine_handle<> leaf_, detail::WaitKind kind_,
                 double seconds_, std::function<bool()>&& predicate_);

private:
    struct Entry
    {
        uint32_t slot;
        uint32_t generation;
    };

    detail::RoutineTask* _Lookup(Entry entry_) const;
    std::vector<Entry>& _ListFor(detail::WaitKind kind_);
    bool _IsDue(const detail::RoutineTask& task_) const;
    void _ResumeList(std::vector<Entry>& list_, bool checkDue_);
    void _Resume(detail::RoutineTask& task_);
    void _Remove(detail::RoutineTask& task_);

    const Time& _time;
    std::vector<std::unique_ptr<detail::RoutineTask>> _tasks;
    std::vector<uint32_t> _freeSlots;
    std::vector<Entry> _fixedWaits;
    std::vector<Entry> _frameWaits;
    std::vector<Entry> _endOfFrameWaits;
    std::vector<Entry> _resuming;
    uint32_t _liveCount = 0;
    RoutineScheduler* _previous = nullptr;
};

} // namespace engine
