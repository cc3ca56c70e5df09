#pragma once
// The game headless from its first frame up to the title: the shipped tables in a temporary resource
// folder, preferences in a temporary folder, the application root's start-up, the logo and title
// scenes registered, and the server manager pointed at a real service process on loopback (one per
// suite; `gamesService_` switches its games-service issuer). Popups of the backend commands, the
// store page and quitting are recorded instead of shown.

#include "app/ApplicationManager.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/StartScreen.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "lobby/TitleScene.h"
#include "lobby/UILayerTitleMain.h"
#include "server/ServerManager.h"
#include "server/ServerUi.h"
#include "tests/support/Deadlines.h"
#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"
#include "user/UserManager.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mf::test
{

template <bool GamesService> class TitleWorld : public ::testing::Test
{
protected:
    static constexpr double FRAME_SECONDS = 0.05;

    static void SetUpTestSuite()
    {
        if (!testsupport::ServiceProcess::Available())
            return;
        _service = new testsupport::ServiceProcess(GamesService);
        if (!_service->Start())
        {
            delete _service;
            _service = nullptr;
        }
    }

    static void TearDownTestSuite()
    {
        delete _service;
        _service = nullptr;
    }

    void SetUp() override
    {
        if (_service == nullptr)
            GTEST_SKIP() << "mergefront-backend is not built here";
        LogFile::ClearLog();
        _resources = std::make_unique<testsupport::TempFolder>();
        const std::filesystem::path root = _resources->path();
        std::filesystem::create_directories(root / "TableDatas");
        std::filesystem::copy(std::filesystem::path(MF_CONTENT_DIR) / "TableDatas", root / "TableDatas",
                              std::filesystem::copy_options::recursive);
        LocalPrefsManager::instance().OpenStore((root / "data").string());

        ServerUi& hooks = ServerUi::instance();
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
        ServerSettings settings = ServerSettings::ForAddress(_service->url(), (root / "data").string());
        settings.backend.connectTimeoutMs = 1000;
        settings.backend.requestTimeoutMs = 4000;
        ServerManager::Configure(settings);

        engine::EngineOptions options;
        options.resourceRoot = root.string();
        options.frameTime = std::make_unique<engine::FixedFrameTime>(FRAME_SECONDS);
        _engine = std::make_unique<engine::Engine>(std::move(options));
        StartScreen::RegisterScene(_engine->GetScene());
        RegisterTitleScene(_engine->GetScene());
        ApplicationManager::instance();
        _engine->Step();
        ASSERT_TRUE(ApplicationManager::instance()->isInitialize);
    }

    void TearDown() override
    {
        if (_engine == nullptr)
            return;
        _engine->GetScene().DestroyRoots(true);
        if (ApplicationManager::Exists())
            ApplicationManager::instance()->Shutdown();
        _engine.reset();
        UserManager::instance().Reset();
        LocalPrefsManager::instance().UnInitialize();
        ServerUi::instance() = ServerUi::Defaults();
        _resources.reset();
    }

    engine::Engine& engine() { return *_engine; }
    static testsupport::ServiceProcess& service() { return *_service; }
    const std::string& activeScene() { return _engine->GetScene().activeSceneName(); }

    void Frame()
    {
        _engine->Step();
        std::this_thread::yield();
    }
    // Frames until done_ holds; false after the deadline (the service answers in real time).
    bool RunUntil(const std::function<bool()>& done_, int maxMilliseconds_ = kAnswerDeadlineMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds_);
        while (!done_())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Frame();
        }
        return true;
    }

    // Loads the title scene and runs frames until its process has started.
    TitleScene* EnterTitle()
    {
        _engine->LoadScene(TitleScene::SCENE_NAME);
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
        _engine->Script().Release(_engine->GetTime().frameCount() + 1, 4, 4);
        Frame();
    }
    static UserLocal& user() { return *UserManager::instance().localUser(); }

    std::vector<std::string> popups;

private:
    static inline testsupport::ServiceProcess* _service = nullptr;
    std::unique_ptr<testsupport::TempFolder> _resources;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace mf::test
