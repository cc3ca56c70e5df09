// lobby-shot: starts the application offscreen on a fresh data folder, enters the lobby, puts the
// first-play tutorial away and writes a screenshot (a tool for looking at the lobby, not a test).
//   lobby-shot --resources DIR --out FILE [--quit-popup]

#include "app/ApplicationManager.h"
#include "app/LocalPrefsManager.h"
#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"
#include "user/UserManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

// Exits with 2 on a bad argument, 1 when there is no backend or the screenshot cannot be written,
// and 0 otherwise.
int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string out = "lobby.png";
    bool quitPopup = false;
    for (int i = 1; i < argc; ++i)
    {
        // An option with a value matches only when another argument follows. A trailing --out
        // therefore falls through to the usage text.
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--quit-popup") == 0)
            quitPopup = true;
        else
        {
            std::fprintf(stderr, "usage: lobby-shot --resources DIR --out FILE [--quit-popup]\n");
            return 2;
        }
    }
    // The process id in the name keeps runs at the same time apart and gives each its own new
    // player.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mf-lobby-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    mf::LocalPrefsManager::instance().OpenStore(data.string());

    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, 1280, 720);
    if (!options.backend)
        return 1;
    // Kept outside the block so that a failed screenshot still passes through the shutdown and the
    // removal of the data folder.
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        mf::RegisterLobbyScene(engine.GetScene());
        engine.GetScene().loader().Load(mf::LobbyScene::SCENE_NAME);
        // These frames give the scene time to start and to open the tutorial that is closed next.
        engine.Run(30);
        mf::UILayerTutorialPopup::Close();
        // Closing the tutorial can lead to the options menu, and the picture is meant to show
        // home.
        mf::LobbyManager::instance().ChangeMenu(mf::LobbyMenuType::HOME);
        if (mf::UserLocal* user = mf::UserManager::instance().localUser())
        {
            user->money().AddGold(1234567);
            user->money().AddGem(980);
            user->mail().Add(mf::UserMail::Data(1001, 3));
        }
        if (quitPopup)
            mf::LobbyManager::instance().OnBack();
        // The amounts, the mail and the popup set above need frames to show up in the picture.
        engine.Run(120);
        if (!engine.GetBackend()->SaveScreenshot(out))
            status = 1;
        // The scene's objects go first, while the engine and the application they use still exist.
        engine.GetScene().DestroyRoots(true);
        if (mf::ApplicationManager::Exists())
            mf::ApplicationManager::instance()->Shutdown();
    }
    std::filesystem::remove_all(data);
    return status;
}
