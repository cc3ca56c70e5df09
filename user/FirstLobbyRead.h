#pragma once
// The read of every saved record at the first entry to the lobby since the application started. The
// waiting overlay is shown and frozen for the whole read, so that the single processes cannot hide it;
// writes queued by the reads themselves (the first-play grant) are part of the wait.

#include "engine/routine/Routine.h"

namespace mf
{

class FirstLobbyRead
{
public:
    // The routine the lobby scene starts at its start; does nothing after the first time.
    static engine::Routine Run();
    static bool isDone() { return _isDone; }
    // As at application start (a restart of the application root).
    static void Reset() { _isDone = false; }

private:
    // Ends the run also when the routine is stopped half way (its host went away): the overlay is
    // unfrozen and a later entry reads again.
    struct RunGuard
    {
        ~RunGuard();
    };

    static inline bool _isDone = false;
    static inline bool _isRunning = false;
};

} // namespace mf
