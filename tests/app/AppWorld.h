#pragma once
// The application headless from its first frame: a temporary resource folder holding the given
// table files, preferences in a temporary folder, a frame loop with a fixed frame time of 0.1 s, and
// the root, whose start-up runs in the first frame. Scenes are registered by each test.

#include "app/ApplicationManager.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/ScopedLogCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace mf::test
{

class AppWorld : public ::testing::Test
{
protected:
    static constexpr double FRAME_SECONDS = 0.1;

    // File name below TableDatas/ (without ".json") to its text; "TableInfo" lists the others.
    virtual std::map<std::string, std::string> TableFiles() const
    {
        return {{"TableInfo", R"({"infos": []})"}};
    }

    void SetUp() override
    {
        LogFile::ClearLog();
        _root = std::filesystem::temp_directory_path() / ("mf-appworld-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "TableDatas");
        for (const auto& [name, text] : TableFiles())
            std::ofstream(_root / "TableDatas" / (name + ".json")) << text;
        // Never the user's real data folder.
        LocalPrefsManager::instance().OpenStore((_root / "data").string());
        engine::EngineOptions options;
        options.resourceRoot = _root.string();
        options.frameTime = std::make_unique<engine::FixedFrameTime>(FRAME_SECONDS);
        _engine = std::make_unique<engine::Engine>(std::move(options));
    }

    void TearDown() override
    {
        // As the program ends: the scenes first, then the managers.
        _engine->GetScene().DestroyRoots(true);
        if (ApplicationManager::Exists())
            ApplicationManager::instance()->Shutdown();
        _engine.reset();
        std::filesystem::remove_all(_root);
    }

    // Makes the root and runs its start-up.
    ApplicationManager& StartApplication()
    {
        ApplicationManager* root = ApplicationManager::instance();
        _engine->Step();
        EXPECT_TRUE(root->isInitialize);
        return *root;
    }

    engine::Engine& engine() { return *_engine; }
    const std::string& activeScene() { return _engine->GetScene().activeSceneName(); }
    void Frames(int count_)
    {
        for (int i = 0; i < count_; ++i)
            _engine->Step();
    }
    bool StepUntil(const std::function<bool()>& predicate_, int maxFrames_ = 200)
    {
        for (int i = 0; i < maxFrames_; ++i)
        {
            if (predicate_())
                return true;
            _engine->Step();
        }
        return predicate_();
    }
    // A back press in the next frame, and that frame.
    void PressBack()
    {
        _engine->Script().Back(_engine->GetTime().frameCount() + 1);
        _engine->Step();
    }
    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace mf::test
