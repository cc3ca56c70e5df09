#pragma once
// Anything that owns routines: scene objects, components, and managers (as a base or a member).
// A host's routines die with it; the host can stop them all at once.

#include "engine/routine/Routine.h"

#include <cstdint>

namespace engine
{

class RoutineHost
{
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost() { StopAllRoutines(); }

    // Runs the routine at once up to its first wait; an invalid handle when there is no frame loop.
    RoutineHandle StartRoutine(Routine routine_);
    void StopRoutine(RoutineHandle handle_);
    void StopAllRoutines();
    uint32_t routineCount() const { return _routineCount; }

private:
    friend class RoutineScheduler;
    uint32_t _routineCount = 0;
};

} // namespace engine
