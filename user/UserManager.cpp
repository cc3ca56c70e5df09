/*
 * Holds the single local user; Initialize shuts down any earlier one first, so calling it again
 * starts afresh.
 */
#include "user/UserManager.h"

namespace mf
{

UserManager& UserManager::instance()
{
    static UserManager manager;
    return manager;
}

void UserManager::Initialize()
{
    Reset();
    _localUser = std::make_unique<UserLocal>();
    _localUser->Initialize();
}

void UserManager::Reset()
{
    if (_localUser)
        _localUser->UnInitialize();
    _localUser.reset();
}

} // namespace mf
