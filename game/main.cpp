// mergefront: the game. Flags in CommandLine.cpp; `mergefront --help` lists them.

#include "app/ApplicationManager.h"
#include "app/Debug.h"
#include "app/LoadingScene.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/ReplayStore.h"
#include "app/StartScreen.h"
#include "battle/view/GameScene.h"
#include "demo/ToolkitGallery.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "game/CommandLine.h"
#include "game/PlayScript.h"
#include "game/ReplayWatcher.h"
#include "game/ScreenWiring.h"
#include "game/ScriptPlayer.h"
#include "game/replay/ReplayVerifier.h"
#include "game/sim/BattleSimulator.h"
#include "lobby/LobbyScene.h"
#include "lobby/TitleScene.h"
#include "server/ServerManager.h"
#include "server/ServerSettings.h"
#include "server/TestBackend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{

// Follows the link to the running executable, so the default doesn't depend on the working
// directory: /opt/game/mergefront gives /opt/game/resources. If the link can't be read, it falls
// back to "resources" under the working directory.
std::string ResourcesNextToProgram()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("resources") : (exe.parent_path() / "resources").string();
}

// Used when the command line gives no back end: a server on the same machine.
constexpr const char* DEFAULT_BACKEND = "http://127.0.0.1:8080";

engine::BackendKind KindOf(mf::DisplayMode mode_)
{
    switch (mode_)
    {
    case mf::DisplayMode::HEADLESS:
        return engine::BackendKind::HEADLESS;
    case mf::DisplayMode::OFFSCREEN:
        return engine::BackendKind::OFFSCREEN;
    case mf::DisplayMode::WINDOW:
        break;
    }
    return engine::BackendKind::WINDOW;
}

// The value is checked before it indexes the table, as a recorded result comes from a replay file
// and may be any byte.
const char* ResultName(std::uint8_t result_)
{
    static constexpr const char* NAMES[] = {"LOSE", "WIN", "INVALID", "NONE"};
    return result_ < 4 ? NAMES[result_] : "?";
}

// The state hash is padded to 16 hex digits, so that the recorded and replayed lines can be
// compared by eye. The cast makes the argument fit %llx on platforms where a 64-bit integer has
// another type.
void PrintOutcome(const char* what_, const formats::ReplayOutcome& outcome_)
{
    std::printf("%s: %s at turn %u, wave %u, state %016llx\n", what_, ResultName(outcome_.result),
                outcome_.turn, outcome_.wave, static_cast<unsigned long long>(outcome_.stateHash));
}

// --replay FILE --verify --headless: the battle played again on the headless runner, without a window.
int VerifyReplayFile(const std::string& path_, const std::string& resources_)
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "mergefront: cannot open the replay %s\n", path_.c_str());
        return 1;
    }
    // istreambuf_iterator takes the raw bytes; a formatted istream_iterator would skip those that
    // look like white space.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    mf::BattleSimulator runner;
    std::string error;
    // The resources hold the same TableDatas/ the game reads.
    if (!runner.Initialize(resources_, resources_, error))
    {
        std::fprintf(stderr, "mergefront: %s\n", error.c_str());
        return 1;
    }
    const mf::ReplayVerification verification = mf::VerifyReplay(bytes, runner);
    PrintOutcome("recorded", verification.recorded);
    // Without a replay run there is no second outcome to show, and the reason printed below has to
    // explain the rejection alone.
    if (verification.wasReplayed)
        PrintOutcome("replayed", verification.replayed);
    if (verification.verified)
        std::printf("verified\n");
    else
        std::printf("rejected: %s\n", verification.reason.c_str());
    return verification.verified ? 0 : 1;
}

} // namespace

// Exit status 2 means wrong input from the command line (flags, script, scene name), 1 a failure
// in setting up or running, and 0 success. Everything that can be checked without a display is
// checked before the back end is created, so such mistakes end the program before a window opens.
int main(int argc, char** argv)
{
    std::string error;
    auto line = mf::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line)
    {
        std::fprintf(stderr, "mergefront: %s\n\n%s", error.c_str(), mf::CommandLine::Usage());
        return 2;
    }
    if (line->help)
    {
        std::fputs(mf::CommandLine::Usage(), stdout);
        return 0;
    }

    std::string dataDir = line->dataDir.empty() ? engine::DataFolder::Default() : line->dataDir;
    // The empty test comes first, so Ensure isn't asked to make a folder without a name. In that
    // case error is still empty and the message shows empty brackets.
    if (dataDir.empty() || !engine::DataFolder::Ensure(dataDir, error))
    {
        std::fprintf(stderr, "mergefront: no user data folder (%s); use --data-dir DIR\n", error.c_str());
        return 1;
    }
    // The shipped build logs nothing, so it leaves no log.txt behind either.
    if constexpr (mf::Debug::isDebugBuild)
        mf::LogFile::SetDirectory(dataDir);
    mf::LocalPrefsManager::instance().OpenStore(dataDir);
    // Seeded before the engine and the scenes exist, so that random draws made while they are
    // built repeat as well.
    if (line->seed)
        engine::Random::Seed(*line->seed);

    // Loaded this early so that a script that can't be read ends the run at once; it starts
    // playing only after the first scene is built.
    std::optional<mf::PlayScript> script;
    if (!line->script.empty())
    {
        script = mf::PlayScript::Load(line->script, error);
        if (!script)
        {
            std::fprintf(stderr, "mergefront: %s\n", error.c_str());
            return 2;
        }
    }

    const std::string resources = line->resources.empty() ? ResourcesNextToProgram() : line->resources;
    if (!std::filesystem::is_directory(resources))
    {
        std::fprintf(stderr, "mergefront: no resource folder at %s; use --resources DIR\n",
                     resources.c_str());
        return 1;
    }
    // Verification needs the resource tables but no back end, so it leaves here.
    if (line->verify)
        return VerifyReplayFile(line->replay, resources);
    std::optional<formats::BattleReplay> replay;
    if (!line->replay.empty())
    {
        replay = mf::ReplayWatcher::Load(line->replay, error);
        if (!replay)
        {
            std::fprintf(stderr, "mergefront: %s\n", error.c_str());
            return 1;
        }
    }
    // Only the player's own battles are kept (not a re-play of a replay).
    mf::ReplayStore::instance().SetDataFolder(dataDir);
    engine::BackendSettings settings;
    settings.kind = KindOf(line->display);
    settings.width = line->width;
    settings.height = line->height;
    settings.resourceDir = resources;
    auto backend = engine::CreateBackend(settings);
    if (!backend)
        return 1; // the back end said why

    engine::EngineOptions options;
    options.backend = std::move(backend);
    options.resourceRoot = resources;
    // Declared outside the block below, so that the engine is destroyed at its closing brace and
    // the status is still there to return.
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        // Every scene is registered before the start scene is chosen, since the check for an
        // unknown name goes by these registrations.
        mf::StartScreen::RegisterScene(engine.GetScene());
        mf::RegisterToolkitGalleryScene(engine.GetScene());
        mf::RegisterBackendTestScene(engine.GetScene());
        mf::RegisterTitleScene(engine.GetScene());
        mf::RegisterLobbyScene(engine.GetScene());
        mf::RegisterGameScene(engine.GetScene());
        mf::LoadingScene::RegisterScene(engine.GetScene());
        // The start stage and the server settings further down are set before the first scene
        // loads, because that load happens within this function and not in the frame loop.
        if (line->stage)
            mf::GameScene::SetStartStage(*line->stage);
        mf::ConnectScreenHooks();
        mf::ServerManager::Configure(
            mf::ServerSettings::ForAddress(line->backend.empty() ? DEFAULT_BACKEND : line->backend, dataDir));
        // Set after ConnectScreenHooks() so that this version is the one that stays. The hook is
        // replaced and not cleared, because UnwiredHooks() would list an empty one.
        if (line->display == mf::DisplayMode::HEADLESS)
            mf::ScreenHooks::instance().openUrl = [](const std::string&)
            {
                return true;
            }; // nobody to show it to
        mf::ReplayWatcher* watcher =
            replay ? mf::ReplayWatcher::Start(std::move(*replay), line->replaySpeed) : nullptr;
        // A replay decides the scene itself and overrides the scene flag; without either, the
        // start screen opens.
        const std::string scene = watcher != nullptr    ? mf::GameScene::SCENE_NAME
                                  : line->scene.empty() ? mf::StartScreen::SCENE_NAME
                                                        : line->scene;
        if (!engine.GetScene().loader().IsRegistered(scene))
        {
            std::fprintf(stderr, "mergefront: unknown scene \"%s\"\n", scene.c_str());
            return 2;
        }
        // Built now rather than at the end of the first frame, so that the first frame already shows it.
        engine.GetScene().loader().Load(scene);
        // Load only requests the scene; this carries the request out.
        engine.GetScene().loader().Process();
        mf::ScriptPlayer* player =
            script ? mf::ScriptPlayer::Start(std::move(*script), {line->scriptHostIn, line->scriptHostOut})
                   : nullptr;
        engine.Run(line->frames);
        // Finish has to wait until Run returns, as it also judges whether the loop stopped before
        // the script's end.
        if (player != nullptr)
            status = player->Finish();
        // The watcher is asked only while the status is still 0, so a failed script keeps its own
        // exit status.
        if (watcher != nullptr && status == 0)
            status = watcher->Finish();
        // Taken while the scenes still exist. A failed save sets the status to 1 even if
        // everything before it passed.
        if (!line->screenshot.empty() && !engine.GetBackend()->SaveScreenshot(line->screenshot))
            status = 1;
        // The scenes go before the managers: their teardown hands pooled records back.
        engine.GetScene().DestroyRoots(true);
        // Exists() is asked first so that instance() is called only when there is a manager to
        // shut down. This still happens inside the block, while the engine is alive.
        if (mf::ApplicationManager* root =
                mf::ApplicationManager::Exists() ? mf::ApplicationManager::instance() : nullptr)
            root->Shutdown();
    }
    return status;
}
