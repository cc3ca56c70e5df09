#pragma once
// The application headless from its first frame: the game world with the given table files below
// its resource folder, preferences in its own folder, a fixed frame time of 0.1 s, and the root,
// whose start-up runs in the first frame. Scenes are registered by each test.

#include "app/ApplicationManager.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ScopedLogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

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
    virtual WorldTables Tables() const { return WorldTables::FilesBelowTableDatas(TableFiles()); }

    void SetUp() override
    {
        WorldOptions options;
        options.tables = Tables();
        options.applicationRoot = true;
        options.frameSeconds = FRAME_SECONDS;
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();
    }

    void TearDown() override { _world.reset(); }

    // Makes the root and runs its start-up.
    ApplicationManager& StartApplication()
    {
        _world->StartApplication();
        return *ApplicationManager::instance();
    }

    GameWorld& world() { return *_world; }
    engine::Engine& engine() { return _world->engine(); }
    const std::string& activeScene() { return engine().GetScene().activeSceneName(); }
    void Frames(int count_) { _world->Frames(count_); }
    bool StepUntil(const std::function<bool()>& predicate_, int maxFrames_ = 200)
    {
        return _world->StepUntil(predicate_, maxFrames_);
    }
    // A back press in the next frame, and that frame.
    void PressBack()
    {
        engine().Script().Back(engine().GetTime().frameCount() + 1);
        _world->Frame();
    }
    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::unique_ptr<GameWorld> _world;
};

} // namespace mf::test
