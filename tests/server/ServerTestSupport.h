#pragma once
// The game around the backend commands, headless: the test world without a back end, tables from
// in-memory files, a preference store, the save pipeline, the local user and the server manager
// against a real service process (one per test). Popups, the waiting overlay, the store page and quitting
// are recorded instead of shown.

#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/ScreenHooks.h"
#include "engine/Engine.h"
#include "server/ServerManager.h"
#include "tables/TableManager.h"
#include "tests/support/Deadlines.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <boost/json/array.hpp>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mf::test
{

using namespace testsupport;

// Groups 1 to 7 (the default deck is 1, 2, 5, 6 and 99, which does not exist); rewards 101 (500
// gold), 102 (30 gems), 103 (a card of group 6); the texts of the backend messages.
std::map<std::string, std::string> ServerTables();

struct UiRecord
{
    std::vector<std::string> popups;
    std::vector<std::function<void()>> popupActions;
    std::vector<std::string> openedUrls;
    int waitingShown = 0;
    int waitingHidden = 0;
    int quits = 0;
};

class ServerWorld
{
public:
    explicit ServerWorld(std::string url_, std::map<std::string, std::string> tables_ = ServerTables());
    ~ServerWorld();

    // The game's start: store, tables, pipeline, user, server manager.
    void Start();
    // The game's end; what is on the device stays.
    void Stop();
    void Restart()
    {
        Stop();
        Start();
    }

    // One frame: the engine's (the manager polls), then the save pipeline's step.
    void Frame();
    // Frames until done_ holds, each after the answers on the wire are in (see PollUntil); false
    // when an answer or done_ never came.
    bool RunUntil(const std::function<bool()>& done_);
    // Frames until the save pipeline is idle with an empty queue and no command is open.
    bool Settle();
    // Runs a request that takes a bool callback and waits for it; the answer.
    bool Call(const std::function<void(ServerManager&, NetworkCommand::Callback)>& request_);
    // Runs a staged request to its end.
    void Run(engine::Routine routine_);

    // The games-service sign-in and the backend sign-in of the title.
    bool SignInWithGamesService();

    ServerManager& manager() const { return *ServerManager::Instance(); }
    UserLocal& user() const { return *UserManager::instance().localUser(); }
    UiRecord& ui() { return _ui; }
    engine::Engine& engine() const { return _world->engine(); }
    std::string folder() const { return _world->preferences().string(); }
    GameWorld& gameWorld() { return *_world; }

    // Runs in every frame between the engine's step and the save pipeline's (the quests' tick).
    std::function<void()> onFrame;

private:
    void _RecordUi();

    std::unique_ptr<GameWorld> _world;
    UiRecord _ui;
};

// A fresh service process and a fresh world per test: what one test leaves in the service (operator
// mail reaches every player, a coupon is used once, the version is the service's) never meets
// another test, in any order.
class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the test's service. It stays null when it is not built here (the test is skipped) or
    // did not come up (the test fails).
    void StartService();
    // What the service holds before the world starts (charts, coupons).
    virtual void _PrepareService() {}

    ServerWorld& world() { return *_world; }
    ServiceProcess& service() { return *_service; }
    // The player's rows of a table as the admin command prints them.
    std::string AdminRows(const std::string& gamerOrLogin_, const std::string& table_, bool login_) const;

    std::unique_ptr<ServiceProcess> _service;
    std::unique_ptr<ServerWorld> _world;
};

} // namespace mf::test

namespace mf::test
{

// The player's rows of a table, read straight from the service with the manager's session.
boost::json::array ReadRows(ServerWorld& world_, const std::string& table_);
// The typed number of a row's column ("N"), or "".
std::string NumberOf(const boost::json::object& row_, std::string_view column_);

} // namespace mf::test
