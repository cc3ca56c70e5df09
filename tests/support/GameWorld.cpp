/*
 * Builds a throwaway game for a test: a folder of its own below the temporary directory, an engine
 * on a clock the test controls, and either the managers the options ask for or the whole
 * application. Start() puts settings and files in place before the engine exists and then brings
 * the managers up in START_UP_ORDER; Frame() and the calls built on it move the game on. Stop()
 * takes everything down and resets the process-wide managers, which would otherwise carry state
 * into the next world. Tables come from WorldTables, as a lookup function or as files on disk.
 * SuiteBackend separately holds a service process for tests against a real server.
 */
#include "GameWorld.h"

#include "app/ApplicationManager.h"
#include "app/FxManager.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/OptionManager.h"
#include "app/ScreenHooks.h"
#include "battle/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessBackend.h"
#include "game/ScreenWiring.h"
#include "quest/QuestManager.h"
#include "server/ServerManager.h"
#include "server/ServerSettings.h"
#include "shop/AdsManager.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tests/support/Deadlines.h"
#include "toolkit/UIInput.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace mf::test
{

// The shipped tables with some swapped out. The keys are paths without a file ending, because
// _WriteTableFiles adds ".json" itself.
WorldTables WorldTables::Shipped(std::map<std::string, std::string> replaced_)
{
    return {true, std::move(replaced_)};
}

// Nothing but the given texts: any other path finds no table.
WorldTables WorldTables::Files(std::map<std::string, std::string> files_)
{
    return {false, std::move(files_)};
}

// Saves the caller the folder in each key: "Cards" is stored as "TableDatas/Cards".
WorldTables WorldTables::FilesBelowTableDatas(const std::map<std::string, std::string>& files_)
{
    WorldTables tables;
    for (const auto& [name, text] : files_)
        tables.files["TableDatas/" + name] = text;
    return tables;
}

TextSource WorldTables::Source() const
{
    const TextSource shippedSource = shipped ? DirectoryTextSource(MF_CONTENT_DIR) : TextSource();
    // The function holds its own copies, so it may outlive the WorldTables it came from. The given
    // files are searched first, which is how a replaced table hides the shipped one.
    return [files = files, shippedSource](const std::string& path_) -> std::optional<std::string>
    {
        const auto found = files.find(path_);
        if (found != files.end())
            return found->second;
        return shippedSource ? shippedSource(path_) : std::nullopt;
    };
}

std::vector<ManagerStep> AllManagers()
{
    return {START_UP_ORDER.begin(), START_UP_ORDER.end()};
}

namespace
{
std::string RunningTestName()
{
    // Null while no test is running, for example in a suite's set-up; such a world is called
    // "world".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name() : "world";
}
} // namespace

GameWorld::GameWorld(WorldOptions options_, std::string name_)
    : _options(std::move(options_)), _now(_options.now)
{
    if (name_.empty())
        name_ = RunningTestName();
    // Parameterized tests have slashes in their names, and each would start a subfolder:
    // "Sizes/Screen-Opens/0" becomes "Sizes-Screen-Opens-0".
    std::replace(name_.begin(), name_.end(), '/', '-');
    // The process id keeps test processes running side by side apart. Two worlds alive within one
    // test need different names, or they share a folder and the second wipes it.
    _folder =
        std::filesystem::temp_directory_path() / ("mf-world-" + std::to_string(::getpid()) + "-" + name_);
    std::filesystem::remove_all(_folder);
}

GameWorld::~GameWorld()
{
    if (started())
        Stop();
    // With an error code the removal does not throw on a file system error, which a destructor
    // must not let out.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

// True only for managers that Start() brought up one by one. With an application root the list
// stays empty, so the answer is false for each step.
bool GameWorld::IsStarted(ManagerStep step_) const
{
    return std::find(_started.begin(), _started.end(), step_) != _started.end();
}

bool GameWorld::_IsAsked(ManagerStep step_) const
{
    return std::find(_options.managers.begin(), _options.managers.end(), step_) != _options.managers.end();
}

void GameWorld::Start()
{
    LogFile::ClearLog();
    // The screen hooks as the game connects them at start-up; a test puts its own in after this.
    ConnectScreenHooks();
    if (_options.engine)
        std::filesystem::create_directories(resources());
    // Never the user's real data folder.
    if (_options.applicationRoot || _IsAsked(ManagerStep::LOCAL_PREFS))
        LocalPrefsManager::instance().OpenStore(preferences().string(), _options.preferences);
    if (_options.applicationRoot)
        _WriteTableFiles();
    if (!_options.serverUrl.empty())
    {
        ServerSettings settings = ServerSettings::ForAddress(_options.serverUrl, preferences().string());
        // The service answers in real time on a machine that may be busy: only a hang may end a call.
        settings.backend.connectTimeoutMs = ANSWER_DEADLINE_MS;
        settings.backend.requestTimeoutMs = ANSWER_DEADLINE_MS;
        ServerManager::Configure(settings);
    }

    if (_options.engine)
    {
        engine::EngineOptions engineOptions;
        if (_options.headless)
        {
            engine::BackendSettings settings;
            settings.kind = engine::BackendKind::HEADLESS;
            settings.resourceDir = resources().string();
            settings.sound = false;
            engineOptions.backend = engine::CreateBackend(settings);
        }
        engineOptions.resourceRoot = resources().string();
        if (_options.frameSeconds)
            engineOptions.frameTime = std::make_unique<engine::FixedFrameTime>(*_options.frameSeconds);
        auto clock = std::make_unique<engine::FakeUtcClock>(_now);
        // The engine owns the clock and this pointer only looks into it, so it is valid no longer
        // than the engine.
        _clock = clock.get();
        engineOptions.utcClock = std::move(clock);
        _engine = std::make_unique<engine::Engine>(std::move(engineOptions));
        toolkit::UIInput::Instance().Reset();
        // Runs with the engine in place and no manager started yet, the moment to prepare what a
        // manager needs when it starts.
        if (_options.onEngine)
            _options.onEngine(*_engine);
    }
    _isStarted = true;

    _started.clear();
    if (_options.applicationRoot)
        return;
    // Without the option manager no language is chosen and every text would be empty (no fallback);
    // such a world reads English, as the option manager would on an English system.
    if (std::find(_options.managers.begin(), _options.managers.end(), ManagerStep::OPTION) ==
        _options.managers.end())
        StringTable::SetLanguageSource([] { return std::string(LanguageISOCode::ENG); });
    for (ManagerStep step : START_UP_ORDER)
    {
        // TABLES_LOADED is passed over even when asked for, so a test can hand in AllManagers() as
        // it is.
        if (step == ManagerStep::TABLES_LOADED || !_IsAsked(step))
            continue;
        _StartManager(step);
        // Listed before the hook runs, so IsStarted() already answers true for this step inside
        // onStarted.
        _started.push_back(step);
        if (_options.onStarted)
            _options.onStarted(step);
    }
}

void GameWorld::_StartManager(ManagerStep step_)
{
    switch (step_)
    {
    case ManagerStep::LOCAL_PREFS:
        // Opened on the world's folder before the engine.
        break;
    case ManagerStep::TABLE:
        TableManager::instance().Initialize(_options.tables.Source());
        if (_options.soundStandIns)
            _WriteSoundStandIns();
        break;
    case ManagerStep::ADS:
        if (_options.ads)
            AdsManager::instance()->Initialize(_options.ads());
        else
            ApplicationManager::StartManager(step_);
        break;
    default:
        ApplicationManager::StartManager(step_);
        break;
    }
}

// Needs a Start() with an engine before it. The application must report itself initialized after a
// single step.
void GameWorld::StartApplication()
{
    ApplicationManager* root = ApplicationManager::instance();
    ASSERT_NE(root, nullptr);
    _engine->Step();
    EXPECT_TRUE(root->isInitialize);
}

void GameWorld::Stop()
{
    if (!started())
        return;
    _isStarted = false;
    // Read before the engine and its clock go. The next Start() sets its clock from this value, so
    // a world that is stopped and started again goes on at the time it had reached.
    if (_clock != nullptr)
        _now = _clock->Now();
    if (_options.applicationRoot)
    {
        // As the program ends: the scenes first, then the managers.
        if (_engine != nullptr)
            _engine->GetScene().DestroyRoots(true);
        if (ApplicationManager::Exists())
            ApplicationManager::instance()->Shutdown();
        GameManager::instance().UnInitialize();
    }
    else
    {
        // A battle's routines and hooks go before the managers they use.
        GameManager::instance().UnInitialize();
        for (ManagerStep step : SHUTDOWN_ORDER)
            if (IsStarted(step))
                ApplicationManager::StopManager(step);
    }
    // The local user's graph lives until the process ends in the game; a new run starts without it.
    UserManager::instance().Reset();
    // The scene objects (the ads and server managers among them) go with the engine.
    _engine.reset();
    _clock = nullptr;
    _started.clear();

    // What the game keeps for the whole process, made as new for the next run.
    LocalPrefsManager::instance().UnInitialize();
    TableManager::instance().UnInitialize();
    OptionManager::instance().UnInitialize();
    FxManager::instance().Reset();
    FxManager::instance().SetShowFX(true);
    toolkit::UIInput::Instance().Reset();
    ScreenHooks::instance() = {};
}

// The order within a frame is fixed: the engine steps first, then quests, ads and requests are
// updated, so they see what the step has changed. Ads are updated here only without an application
// root.
void GameWorld::Frame()
{
    if (beforeFrame)
        beforeFrame();
    _engine->Step();
    if (afterStep)
        afterStep();
    if (IsStarted(ManagerStep::QUEST))
        QuestManager::instance().Update();
    if (!_options.applicationRoot && AdsManager::Verify())
        AdsManager::instance()->Update();
    if (IsStarted(ManagerStep::IO_PROCESS))
        IOProcessManager::instance().Update();
}

void GameWorld::Frames(int count_)
{
    for (int i = 0; i < count_; ++i)
        Frame();
}

// The condition is asked before each frame and once more after the last, so one that already holds
// costs no frame, and one met by the final frame still counts.
bool GameWorld::StepUntil(const std::function<bool()>& predicate_, int maxFrames_)
{
    for (int i = 0; i < maxFrames_; ++i)
    {
        if (predicate_())
            return true;
        Frame();
    }
    return predicate_();
}

// Runs at least one frame, even with a limit of 0, so that requests made just before get a chance
// to be queued. A result equal to the limit can mean that answers are still outstanding.
int GameWorld::Pump(int maxFrames_)
{
    IOProcessManager& pipeline = IOProcessManager::instance();
    int frames = 0;
    do
    {
        Frame();
        ++frames;
    } while ((pipeline.GetWaitingQueCount() > 0 || pipeline.IsWaitingForResponse()) && frames < maxFrames_);
    return frames;
}

toolkit::UIRoot* GameWorld::AddUIRoot(int width_, int height_)
{
    engine::Object* object = engine::Object::Create("UIRoot");
    auto* root = object->AddComponent<toolkit::UIRoot>();
    root->SetScreenSize(width_, height_);
    return root;
}

engine::NullAudioDevice& GameWorld::audio() const
{
    // The cast is unchecked, so this is for worlds whose options ask for both an engine and the
    // headless backend.
    return static_cast<engine::HeadlessBackend*>(_engine->GetBackend())->NullAudio();
}

UserLocal& GameWorld::user() const
{
    return *UserManager::instance().localUser();
}

void GameWorld::_WriteTableFiles() const
{
    const std::filesystem::path root = resources();
    std::filesystem::create_directories(root / "TableDatas");
    if (_options.tables.shipped)
        std::filesystem::copy(std::filesystem::path(MF_CONTENT_DIR) / "TableDatas", root / "TableDatas",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    // Written after the shipped tables, so a replaced one overwrites its original.
    for (const auto& [path, text] : _options.tables.files)
    {
        const std::filesystem::path file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
}

// Gives each resource row below "Sounds/" a file to be found: a path "Sounds/hit" gets
// "Sounds/hit.wav" holding just the four letters RIFF, with no sound in it.
void GameWorld::_WriteSoundStandIns() const
{
    const ResourceTable* table = TableManager::instance().resourceTable();
    if (table == nullptr)
        return;
    for (const auto& [id, row] : table->GetInfoEnumerator())
        if (row->path().starts_with("Sounds/"))
        {
            const std::filesystem::path file = resources() / (row->path() + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
        }
}

// Stops an earlier service first, so starting twice leaves one running. If the service is not
// available or fails to start, the pointer stays null.
void SuiteBackend::Start(bool gamesService_)
{
    Stop();
    if (!testsupport::ServiceProcess::Available())
        return;
    _service = new testsupport::ServiceProcess(gamesService_);
    if (!_service->Start())
        Stop();
}

// Deleting null does nothing, so this may be called without a start or more than once.
void SuiteBackend::Stop()
{
    delete _service;
    _service = nullptr;
}

} // namespace mf::test
