// Named scenes: loading replaces the roots except those kept across loads, at the end of the
// frame, and a held load waits for its activation.

#include "EngineTestSupport.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

using enginetest::LogCapture;
using enginetest::Recorder;

namespace
{

class SceneLoadTest : public ::testing::Test
{
protected:
    SceneLoadTest()
    {
        // Each name registers a builder that creates one root called after it, such as
        // TitleSceneRoot, so Has can tell which scene was built. Capturing the pointer is enough
        // because the names are string literals.
        for (const char* name : {"TitleScene", "LobbyScene"})
            engine.GetScene().loader().Register(name, [name](engine::Scene& scene_)
                                                { scene_.CreateObject(std::string(name) + "Root"); });
    }
    bool Has(const char* name_) { return engine.GetScene().Find(name_) != nullptr; }

    engine::Engine engine;
};

TEST_F(SceneLoadTest, LoadingReplacesRootsButKeepsPersistentOnes)
{
    std::vector<std::string> journal;
    engine::Object* app = engine::Object::Create("ApplicationManager");
    // Only the child is marked. The check after the load shows that the mark counts for its root,
    // ApplicationManager.
    engine::Object::DontDestroyOnLoad(engine::Object::Create("Child", app));
    engine::Object::Create("Leftover")->AddComponent<Recorder>(journal, "left");

    // The returned object is shared with the loader: the test keeps it and sees isDone and
    // progress change as frames are stepped.
    auto load = engine.GetScene().loader().Load("TitleScene");
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(Has("Leftover")) << "nothing changes before the end of the frame";
    engine.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_TRUE(Has("TitleSceneRoot"));
    EXPECT_TRUE(Has("ApplicationManager")) << "marking a child keeps its whole root";
    EXPECT_FALSE(Has("Leftover"));
    EXPECT_EQ(journal.back(), "left.OnDestroy");
    EXPECT_EQ(engine.GetScene().activeSceneName(), "TitleScene");

    // The result may be dropped; the load still happens. TitleSceneRoot was never marked, so this
    // load removes it.
    engine.GetScene().loader().Load("LobbyScene");
    engine.Step();
    EXPECT_FALSE(Has("TitleSceneRoot"));
    EXPECT_TRUE(Has("LobbySceneRoot"));
}

TEST_F(SceneLoadTest, HeldLoadReportsNinetyPercentUntilActivationIsAllowed)
{
    auto load = engine.GetScene().loader().LoadAsync("LobbyScene");
    // Several frames show that the load stays held and does not merely take one frame longer.
    for (int i = 0; i < 3; ++i)
        engine.Step();
    EXPECT_FALSE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(Has("LobbySceneRoot"));
    // Until this is set nothing is built. The next step then activates the scene and completes the
    // load.
    load->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(Has("LobbySceneRoot"));
}

TEST_F(SceneLoadTest, UnknownSceneFailsAtOnceWithAMessage)
{
    LogCapture log;
    auto load = engine.GetScene().loader().Load("NoSuchScene");
    // Done without a step, so code waiting for isDone does not hang on an unknown name. It has to
    // look at failed to tell this from a finished load.
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

} // namespace
