#include "user/FirstLobbyRead.h"

#include "engine/routine/Waits.h"
#include "user/IOProcessManager.h"
#include "user/UserDataHooks.h"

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
    _isRunning = false;
    if (!_isDone)
    {
        UserDataHooks::instance().SetWaitingBlock(false);
        UserDataHooks::instance().HideWaiting();
    }
}

engine::Routine FirstLobbyRead::Run()
{
    if (_isDone || _isRunning)
        co_return;
    _isRunning = true;
    const RunGuard guard;
    const UserDataHooks& hooks = UserDataHooks::instance();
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
    hooks.SetWaitingBlock(false);
    hooks.HideWaiting();
    _isDone = true;
}

} // namespace mf
