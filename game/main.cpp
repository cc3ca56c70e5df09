// mergefront: the game. Flags in CommandLine.cpp; `mergefront --help` lists them.

#include "app/ApplicationManager.h"
#include "app/Debug.h"
#include "app/LoadingScene.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/StartScreen.h"
#include "battle/view/GameScene.h"
#include "demo/ToolkitGallery.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "game/CommandLine.h"
#include "game/PlayScript.h"
#include "game/ScreenWiring.h"
#include "game/ScriptPlayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/TitleScene.h"
#include "server/ServerManager.h"
#include "server/ServerSettings.h"
#include "server/TestBackend.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{

std::string ResourcesNextToProgram()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("resources") : (exe.parent_path() / "resources").string();
}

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

} // namespace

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
    if (dataDir.empty() || !engine::DataFolder::Ensure(dataDir, error))
    {
        std::fprintf(stderr, "mergefront: no user data folder (%s); use --data-dir DIR\n", error.c_str());
        return 1;
    }
    // The shipped build logs nothing, so it leaves no log.txt behind either.
    if constexpr (mf::Debug::isDebugBuild)
        mf::LogFile::SetDirectory(dataDir);
    mf::LocalPrefsManager::instance().OpenStore(dataDir);
    if (line->seed)
        engine::Random::Seed(*line->seed);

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
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        mf::StartScreen::RegisterScene(engine.GetScene());
        mf::RegisterToolkitGalleryScene(engine.GetScene());
        mf::RegisterBackendTestScene(engine.GetScene());
        mf::RegisterTitleScene(engine.GetScene());
        mf::RegisterLobbyScene(engine.GetScene());
        mf::RegisterGameScene(engine.GetScene());
        mf::LoadingScene::RegisterScene(engine.GetScene());
        if (line->stage)
            mf::GameScene::SetStartStage(*line->stage);
        mf::ConnectScreenHooks();
        mf::ServerManager::Configure(
            mf::ServerSettings::ForAddress(line->backend.empty() ? DEFAULT_BACKEND : line->backend, dataDir));
        if (line->display == mf::DisplayMode::HEADLESS)
            mf::ScreenHooks::instance().openUrl = [](const std::string&)
            {
                return true;
            }; // nobody to show it to
        const std::string scene = line->scene.empty() ? mf::StartScreen::SCENE_NAME : line->scene;
        if (!engine.GetScene().loader().IsRegistered(scene))
        {
            std::fprintf(stderr, "mergefront: unknown scene \"%s\"\n", scene.c_str());
            return 2;
        }
        // Built now rather than at the end of the first frame, so that the first frame already shows it.
        engine.GetScene().loader().Load(scene);
        engine.GetScene().loader().Process();
        mf::ScriptPlayer* player =
            script ? mf::ScriptPlayer::Start(std::move(*script), {line->scriptHostIn, line->scriptHostOut})
                   : nullptr;
        engine.Run(line->frames);
        if (player != nullptr)
            status = player->Finish();
        if (!line->screenshot.empty() && !engine.GetBackend()->SaveScreenshot(line->screenshot))
            status = 1;
        // The scenes go before the managers: their teardown hands pooled records back.
        engine.GetScene().DestroyRoots(true);
        if (mf::ApplicationManager* root =
                mf::ApplicationManager::Exists() ? mf::ApplicationManager::instance() : nullptr)
            root->Shutdown();
    }
    return status;
}
