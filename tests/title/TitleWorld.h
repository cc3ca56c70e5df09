#pragma once
// The game headless from its first frame up to the title: the game world with the shipped tables
// below its resource folder, the application root's start-up, the logo and title scenes registered,
// and the server manager pointed at a real service process on loopback (one per suite; the template
// argument switches its games-service issuer). Popups of the backend commands, the
// store page and quitting are recorded instead of shown.

#include "app/ApplicationManager.h"
#include "app/ScreenHooks.h"
#include "app/StartScreen.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "lobby/TitleScene.h"
#include "lobby/UILayerTitleMain.h"
#include "server/ServerManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ServiceCalls.h"
#include "user/UserManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mf::test
{

template <bool GamesService> class TitleWorld : public ::testing::Test
{
protected:
    static constexpr double FRAME_SECONDS = 0.05;

    static void SetUpTestSuite() { SuiteBackend::Start(GamesService); }
    static void TearDownTestSuite() { SuiteBackend::Stop(); }

    void SetUp() override
    {
        if (SuiteBackend::Get() == nullptr)
            GTEST_SKIP() << "mergefront-backend is not built here";
        WorldOptions options;
        options.tables = WorldTables::Shipped();
        options.applicationRoot = true;
        options.frameSeconds = FRAME_SECONDS;
        options.serverUrl = SuiteBackend::Get()->url();
        options.onEngine = [](engine::Engine& engine_)
        {
            StartScreen::RegisterScene(engine_.GetScene());
            RegisterTitleScene(engine_.GetScene());
        };
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();

        ScreenHooks& hooks = ScreenHooks::instance();
        hooks.openOneButton = [this](const std::string& text_, std::function<void()>)
        {
            popups.push_back(text_);
        };
        hooks.showWaiting = [] {
        };
        hooks.hideWaiting = [] {
        };
        hooks.openUrl = [](const std::string&)
        {
            return true;
        };
        hooks.quit = [] {
        };
        _world->StartApplication();
        ASSERT_TRUE(ApplicationManager::instance()->isInitialize);
    }

    void TearDown() override { _world.reset(); }

    engine::Engine& engine() { return _world->engine(); }
    GameWorld& world() { return *_world; }
    static testsupport::ServiceProcess& service() { return *SuiteBackend::Get(); }
    const std::string& activeScene() { return engine().GetScene().activeSceneName(); }

    void Frame() { _world->Frame(); }
    // Frames until done_ holds, each after the answers on the wire are in (see PollUntil); false
    // when an answer or done_ never came.
    bool RunUntil(const std::function<bool()>& done_)
    {
        return testsupport::PollUntil([this] { Frame(); }, done_);
    }

    // Loads the title scene and runs frames until its process has started.
    TitleScene* EnterTitle()
    {
        engine().LoadScene(TitleScene::SCENE_NAME);
        RunUntil([] { return Title() != nullptr && Title()->processStartCount() > 0; });
        return Title();
    }
    static TitleScene* Title()
    {
        engine::Object* object = engine::Scene::Current()->Find(TitleScene::SCENE_NAME);
        return object != nullptr ? object->GetComponent<TitleScene>() : nullptr;
    }
    // The primary touch goes up somewhere on the screen, in the next frame.
    void ReleaseTouch()
    {
        engine().Script().Release(engine().GetTime().frameCount() + 1, 4, 4);
        Frame();
    }
    static UserLocal& user() { return *UserManager::instance().localUser(); }

    std::vector<std::string> popups;

private:
    std::unique_ptr<GameWorld> _world;
};

} // namespace mf::test
