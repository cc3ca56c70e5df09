/*
 * Queues the whole read, then checks frame by frame until the pipeline has nothing waiting and no
 * response outstanding.
 */
#include "user/FirstLobbyRead.h"

#include "app/ScreenHooks.h"
#include "engine/routine/Waits.h"
#include "user/IOProcessManager.h"

namespace mf
{

namespace
{

bool IsIdle()
{
    const IOProcessManager& pipeline = IOProcessManager::instance();
    return pipeline.GetWaitingQueCount() == 0 && !pipeline.IsWaitingForResponse();
}

} // namespace

FirstLobbyRead::RunGuard::~RunGuard()
{
    // After a full run only this flag is left to clear, as Run has already released the overlay.
    _isRunning = false;
    if (!_isDone)
    {
        ScreenHooks::instance().SetWaitingBlock(false);
        ScreenHooks::instance().HideWaiting();
    }
}

engine::Routine FirstLobbyRead::Run()
{
    if (_isDone || _isRunning)
        co_return;
    _isRunning = true;
    // Created after the early return, so a second call cannot clear the running flag of the first.
    const RunGuard guard;
    const ScreenHooks& hooks = ScreenHooks::instance();
    hooks.ShowWaiting();
    hooks.SetWaitingBlock(true);
    IOProcessManager::instance().ReadDataAll();
    for (;;)
    {
        co_await engine::EndOfFrame{};
        if (IsIdle())
            break;
        co_await engine::NextFrame{};
    }
    // Unfrozen first, since a frozen overlay would not hide.
    hooks.SetWaitingBlock(false);
    hooks.HideWaiting();
    _isDone = true;
}

} // namespace mf
