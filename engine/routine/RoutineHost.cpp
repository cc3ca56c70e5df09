/*
 * Passes a host's start and stop requests to whichever scheduler is current, looked up anew at
 * each call.
 */
#include "engine/routine/RoutineHost.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine
{

RoutineHandle RoutineHost::StartRoutine(Routine routine_)
{
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler)
    {
        Log::Error("RoutineHost::StartRoutine: there is no frame loop to run the routine");
        return {};
    }
    return scheduler->Start(*this, std::move(routine_));
}

void RoutineHost::StopRoutine(RoutineHandle handle_)
{
    if (RoutineScheduler* scheduler = RoutineScheduler::Current())
        scheduler->Stop(handle_);
}

void RoutineHost::StopAllRoutines()
{
    // The scheduler keeps this count up to date, so a host with no routines is destroyed without a
    // walk over the task table.
    if (_routineCount == 0)
        return;
    if (RoutineScheduler* scheduler = RoutineScheduler::Current())
        scheduler->StopAll(*this);
}

} // namespace engine
