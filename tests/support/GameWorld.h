#pragma once
// The one game world the fixtures build on: a headless engine on a fake UTC clock in a fresh folder,
// the tables (the shipped content, files held in memory, or both), and the managers a test asks for,
// started in the order of the application root's own start-up list and stopped in its shutdown
// order. Or the root itself, which starts every manager on its first frame. A real backend process
// per suite when asked. Stop() and Start() again are a new run of the game on the same device.

#include "app/ManagerSteps.h"
#include "engine/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/prefs/Preferences.h"
#include "tables/TextSource.h"
#include "tests/support/ServiceProcess.h"
#include "tests/support/TestClock.h"
#include "toolkit/UIRoot.h"
#include "user/UserLocal.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mf
{
class IAdsProvider;
}

namespace mf::test
{

// Where the tables come from. Paths as the table manager asks for them ("TableDatas/WorldMap"); a
// file here stands in for the shipped one of the same path.
struct WorldTables
{
    bool shipped = false;
    std::map<std::string, std::string> files;

    static WorldTables Shipped(std::map<std::string, std::string> replaced_ = {});
    static WorldTables Files(std::map<std::string, std::string> files_);
    // Files named below TableDatas/ without the folder ("WorldMap", "TableInfo").
    static WorldTables FilesBelowTableDatas(const std::map<std::string, std::string>& files_);

    TextSource Source() const;
};

// Every manager of the start-up list.
std::vector<ManagerStep> AllManagers();

struct WorldOptions
{
    WorldTables tables;
    // The managers to start; they start in the start-up list's order whatever the order here.
    std::vector<ManagerStep> managers;
    // The application root starts every manager itself on its first frame (StartApplication); the
    // table files are then written below the resource folder, where the root reads them.
    bool applicationRoot = false;
    // False: no engine at all (the code under test runs without frames, or the test makes its own
    // engine); the clock is then the test program's default fake clock.
    bool engine = true;
    // A fixed frame time; none: the engine's nominal 1/60 s.
    std::optional<double> frameSeconds;
    // The headless back end, whose null audio device a test reads (otherwise no back end at all).
    bool headless = false;
    // A stand-in file for every clip of the resource table, which the null audio device accepts.
    bool soundStandIns = false;
    // Where the fake clock stands at the first start; it keeps its time across restarts.
    std::chrono::system_clock::time_point now = TEST_NOW;
    engine::PreferencesSettings preferences;
    // The preferences in a folder of the test's own (kept when the world goes); none: the world's.
    std::optional<std::filesystem::path> preferencesFolder;
    // The server manager talks to the backend at this address (see SuiteBackend).
    std::string serverUrl;
    // The ad service the ads manager starts with; none: the game's own (test flag, settings file).
    std::function<std::unique_ptr<IAdsProvider>()> ads;
    // Runs once the engine exists, before any manager starts (the scenes a test registers).
    std::function<void(engine::Engine&)> onEngine;
    // Runs after each manager of the list has started.
    std::function<void(ManagerStep)> onStarted;
};

class GameWorld
{
public:
    // name_ names the world's folder; empty: the running test's suite and name.
    explicit GameWorld(WorldOptions options_, std::string name_ = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void Start();
    // The managers stop, then the engine goes; what is on the device stays.
    void Stop();
    void Restart()
    {
        Stop();
        Start();
    }
    bool started() const { return _isStarted; }
    bool IsStarted(ManagerStep step_) const;

    // Makes the application root and runs its start-up in one frame (applicationRoot worlds).
    void StartApplication();

    // One frame, with the root's per-frame ticks of the managers started here: the quests, the ads,
    // then the save pipeline (a root ticks them itself).
    void Frame();
    void Frames(int count_);
    // Frames until the predicate holds; false when it still fails after maxFrames_.
    bool StepUntil(const std::function<bool()>& predicate_, int maxFrames_ = 200);
    // Frames until the save pipeline is idle with an empty queue; the frames it took.
    int Pump(int maxFrames_ = 1000);

    // A UI root of that screen size on a new object.
    toolkit::UIRoot* AddUIRoot(int width_, int height_);

    engine::Engine& engine() const { return *_engine; }
    // The engine's clock (worlds with an engine).
    engine::FakeUtcClock& clock() const { return *_clock; }
    // The headless back end's audio device (headless worlds).
    engine::NullAudioDevice& audio() const;
    UserLocal& user() const;
    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path resources() const { return _folder / "resources"; }
    std::filesystem::path preferences() const
    {
        return _options.preferencesFolder.value_or(_folder / "data");
    }
    WorldOptions& options() { return _options; }

    // Runs at the start of every frame, before the engine's step (a backend double answers there).
    std::function<void()> beforeFrame;
    // Runs in every frame between the engine's step and the root's ticks.
    std::function<void()> afterStep;

private:
    bool _IsAsked(ManagerStep step_) const;
    void _StartManager(ManagerStep step_);
    void _WriteTableFiles() const;
    void _WriteSoundStandIns() const;

    WorldOptions _options;
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
    engine::FakeUtcClock* _clock = nullptr;
    std::chrono::system_clock::time_point _now;
    std::vector<ManagerStep> _started;
    bool _isStarted = false;
};

// One real mergefront-backend for the tests of a suite: started in SetUpTestSuite, stopped in
// TearDownTestSuite. Null when the service binary was not built here or did not come up.
class SuiteBackend
{
public:
    static void Start(bool gamesService_ = true);
    static void Stop();
    static testsupport::ServiceProcess* Get() { return _service; }

private:
    static inline testsupport::ServiceProcess* _service = nullptr;
};

} // namespace mf::test
