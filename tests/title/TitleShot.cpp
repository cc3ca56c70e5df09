// title-shot: renders the title scene offscreen and writes a screenshot, for looking at the title
// layer without a backend (the process waits at its version check).
//   title-shot --resources DIR --data DIR --out title.png [--form] [--prompt] [--notice TEXT]

#include "app/ApplicationManager.h"
#include "app/LocalPrefsManager.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Backend.h"
#include "lobby/TitleScene.h"
#include "lobby/UICustomLoginView.h"
#include "lobby/UILayerTitleMain.h"
#include "server/ServerManager.h"
#include "server/ServerSettings.h"

#include <cstdio>
#include <cstring>
#include <string>

// Exits with 0 once the screenshot is saved, 1 when there is no offscreen backend or saving fails,
// and 2 on bad arguments.
int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string data = "/tmp/title-shot-data";
    std::string out = "title.png";
    std::string notice;
    bool form = false, prompt = false;
    for (int i = 1; i < argc; ++i)
    {
        // An option that takes a value only matches when another argument follows. A trailing
        // --out falls through to the usage branch and exits with 2 instead of taking the null
        // after the last argument.
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--data") == 0 && more)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--notice") == 0 && more)
            notice = argv[++i];
        else if (std::strcmp(argv[i], "--form") == 0)
            form = true;
        else if (std::strcmp(argv[i], "--prompt") == 0)
            prompt = true;
        else
        {
            std::fprintf(stderr,
                         "usage: title-shot --resources DIR --data DIR --out FILE [--form] [--prompt] "
                         "[--notice TEXT]\n");
            return 2;
        }
    }
    mf::LocalPrefsManager::instance().OpenStore(data);
    // Nothing listens there: the title stays at its version check.
    mf::ServerManager::Configure(mf::ServerSettings::ForAddress("http://127.0.0.1:9", data));

    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, 1280, 720);
    // Checked before the engine is built, because options is moved from there and its backend can
    // no longer be looked at.
    if (!options.backend)
        return 1;
    int status = 0;
    {
        // The inner block ends the engine's life before main returns; status lives outside it to
        // carry the result out.
        engine::Engine engine(std::move(options));
        mf::RegisterTitleScene(engine.GetScene());
        engine.GetScene().loader().Load(mf::TitleScene::SCENE_NAME);
        engine.Run(5);
        engine::Object* object = engine.GetScene().Find(mf::TitleScene::SCENE_NAME);
        // A scene that did not come up leaves title null. The layer steps are then skipped, but a
        // screenshot is still written.
        mf::TitleScene* title = object != nullptr ? object->GetComponent<mf::TitleScene>() : nullptr;
        if (title != nullptr && title->mainLayer() != nullptr)
        {
            mf::UILayerTitleMain& layer = *title->mainLayer();
            if (form)
            {
                // The login view is opened before its fields are reached through
                // customLoginView().
                layer.ShowCustomLogin();
                layer.customLoginView()->idField()->SetValue("keeper01");
                layer.customLoginView()->passwordField()->SetValue("lighthouse");
            }
            if (prompt)
                layer.ShowTouchToStart();
            if (!notice.empty())
                layer.ShowNoticeMessage(notice);
        }
        // These frames come after the layer calls so that the form, prompt or notice gets into the
        // picture.
        engine.Run(10);
        status = engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
        // Scene objects go while the engine still exists.
        engine.GetScene().DestroyRoots(true);
        if (mf::ApplicationManager::Exists())
            mf::ApplicationManager::instance()->Shutdown();
    }
    return status;
}
