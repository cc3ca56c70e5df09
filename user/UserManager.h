#pragma once
// Owns the local player's data graph, from start-up to quit.

#include "user/UserLocal.h"

#include <memory>

namespace mf
{

class UserManager
{
public:
    static UserManager& instance();

    // Creates the local user and fills its inventory from the tables.
    void Initialize();
    // Nothing: the graph lives until the process ends. Reset() drops it (tests, a restart).
    void UnInitialize() {}
    void Reset();

    UserLocal* localUser() const { return _localUser.get(); }

private:
    UserManager() = default;

    std::unique_ptr<UserLocal> _localUser;
};

} // namespace mf
