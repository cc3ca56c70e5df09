// lobby-option-shot: starts the game's managers offscreen, opens the lobby's options screen and
// writes a screenshot of it, for looking at the screen without the whole lobby.
//   lobby-option-shot --resources DIR --size 1280x720 --out option.png [--lang en] [--sound off]
//                     [--popup]

#include "app/ApplicationManager.h"
#include "app/LocalPrefsManager.h"
#include "app/OptionManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Backend.h"
#include "lobby/UILayerLobbyOption.h"
#include "toolkit/UIRoot.h"
#include "ui/UIManager.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

// Exits with 0 when the picture is written, 1 when there is no backend, the managers do not start
// or the picture cannot be saved, and 2 on bad arguments.
int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string out = "option.png";
    std::string language;
    bool soundOff = false;
    bool popup = false;
    int width = 1280, height = 720;
    // The step is one because --popup stands alone; flags with a value move i past it themselves.
    for (int i = 1; i < argc; ++i)
    {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--lang") == 0 && more)
            language = argv[++i];
        else if (std::strcmp(argv[i], "--sound") == 0 && more)
            soundOff = std::strcmp(argv[++i], "off") == 0;
        else if (std::strcmp(argv[i], "--popup") == 0)
            popup = true;
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else
        {
            // A flag missing its value also ends here, as does a size that does not give two
            // numbers: "1280" scans only one.
            std::fprintf(stderr,
                         "usage: lobby-option-shot --resources DIR --size WxH --out FILE [--lang CODE] "
                         "[--sound off] [--popup]\n");
            return 2;
        }
    }
    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, width, height);
    if (!options.backend)
        return 1;
    // The shot's settings stay out of the player's own preferences.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("lobby-option-shot-" + std::to_string(::getpid()));
    // The status lives outside the block so that it outlasts the engine, which is destroyed at the
    // closing brace, before the settings are deleted.
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        // The store is opened before the first step, so that start-up already finds the temporary
        // settings.
        mf::LocalPrefsManager::instance().OpenStore(prefs.string());
        mf::ApplicationManager* application = mf::ApplicationManager::instance();
        // Start-up advances with the engine's steps. The loop ends as soon as the managers report
        // ready and gives up after 60 steps.
        for (int frame = 0; frame < 60 && !application->isInitialize; ++frame)
            engine.Step();
        if (!application->isInitialize)
        {
            std::fprintf(stderr, "lobby-option-shot: the managers did not start\n");
            return 1;
        }
        mf::OptionManager::instance().ChangeLanguageISO(language.empty() ? "ko" : language);
        mf::OptionManager::instance().ChangeActiveSound(!soundOff);
        if (mf::UserLocal* user = mf::UserManager::instance().localUser())
            user->SetNickname("등대지기 Mira");

        engine::Object* rootObject = engine::Object::Create("UIRoot");
        auto* root = rootObject->AddComponent<toolkit::UIRoot>();
        root->SetSortOrder(1);
        toolkit::UIRoot::InstallDrawCallback(engine);
        mf::UIManager& ui = mf::UIManager::instance();
        ui.Reset(mf::SceneType::LOBBY, root, root, nullptr);
        mf::UILayerLobbyOption* layer = mf::UILayerLobbyOption::Create(rootObject);
        ui.AddLayer(layer, true);
        // Nothing has been typed into the coupon field, so the check brings up the message that
        // asks for a code.
        if (popup)
            layer->couponView()->OnClickCheck();
        engine.Run(30);
        status = engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
        // The layers and then the application are taken down while the engine still exists.
        ui.DestroyLayer();
        application->Shutdown();
    }
    // With an error code the removal does not throw on a file system error, so a failed cleanup
    // leaves the exit status as it was.
    std::error_code ignored;
    std::filesystem::remove_all(prefs, ignored);
    return status;
}
