// The scene switch: its fade-out and wait, the unloading of the registered scene, the loading scene in
// front of the battle, ignored requests, scene names, the stand-in for a missing scene, and where
// the back key goes.

#include "app/SceneManager.h"

#include "AppWorld.h"
#include "app/LoadingScene.h"
#include "app/StartScreen.h"
#include "engine/core/Object.h"
#include "ui/UILayerAbstract.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

namespace mf::test
{
namespace
{

// What happened to the scenes, in order.
struct Journal
{
    std::vector<std::string> events;
    double unloadTime = -1;
    double unloadRealTime = -1;
};

// A scene controller that keeps a journal and registers itself when it starts, as the lobby and the
// battle do (unless told not to, as the title).
class StubScene final : public engine::Component, public IScene
{
public:
    void Start() override
    {
        if (registers)
            SceneManager::instance().SetScene(this);
    }
    void OnDestroy() override
    {
        journal->events.push_back("unload " + GetObject().name());
        journal->unloadTime = engine::Engine::Current().GetTime().time();
        journal->unloadRealTime = engine::Engine::Current().GetTime().unscaledTime();
    }
    SceneType GetSceneType() const override { return sceneType; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    void OnBack() override { ++backs; }

    Journal* journal = nullptr;
    SceneType sceneType = SceneType::NONE;
    bool registers = true;
    int backs = 0;
};

// Stands in for the scene's screen fader.
class FaderProbe final : public UILayerAbstract
{
public:
    UILayerType GetLayerType() const override { return UILayerType::SCREEN_FADER; }
    Journal* journal = nullptr;

protected:
    void _OnActive() override { journal->events.push_back("fade out"); }
};

class SceneManagerTest : public AppWorld
{
protected:
    // The stand-ins of the game's scenes; "Home" is a registered scene to leave from.
    void RegisterScenes(bool withLobby_)
    {
        AddScene("Home", SceneType::LOBBY, true);
        if (withLobby_)
            AddScene("LobbyScene", SceneType::LOBBY, true);
        AddScene("GameScene", SceneType::GAME, true);
        AddScene("TitleScene", SceneType::TITLE, false);
        AddScene("BackendTestScene", SceneType::TEST, false);
        LoadingScene::RegisterScene(engine().GetScene());
        StartScreen::RegisterScene(engine().GetScene());
    }

    void AddScene(const std::string& name_, SceneType type_, bool registers_)
    {
        engine().RegisterScene(name_,
                               [this, name_, type_, registers_](engine::Scene&)
                               {
                                   engine::Object* object = engine::Object::Create(name_);
                                   auto* scene = object->AddComponent<StubScene>();
                                   scene->journal = &journal;
                                   scene->sceneType = type_;
                                   scene->registers = registers_;
                                   auto* fader =
                                       engine::Object::Create("Fader", object)->AddComponent<FaderProbe>();
                                   fader->journal = &journal;
                                   UIManager::instance().AddLayer(fader, false);
                               });
    }

    // Loads the scene directly, runs its start and clears the journal.
    StubScene* Enter(const std::string& name_)
    {
        engine().LoadScene(name_);
        Frames(2);
        journal = {};
        engine::Object* object = engine().GetScene().Find(name_);
        return object != nullptr ? object->GetComponent<StubScene>() : nullptr;
    }

    // Steps until the scene is active, adding every change of the active scene to the journal.
    bool RunUntilActive(const std::string& name_, int maxFrames_ = 100)
    {
        std::string last = activeScene();
        for (int i = 0; i < maxFrames_ && activeScene() != name_; ++i)
        {
            engine().Step();
            if (activeScene() != last)
                journal.events.push_back("active " + (last = activeScene()));
        }
        return activeScene() == name_;
    }

    SceneManager& scenes() { return SceneManager::instance(); }

    Journal journal;
};

TEST_F(SceneManagerTest, TheSwitchFadesWaitsOneScaledSecondUnloadsThenLoads)
{
    RegisterScenes(true);
    StartApplication();
    struct Case
    {
        SceneType type;
        std::string scene;
        std::vector<std::string> events;
        double wait;          // scaled seconds between the request and the unloading
        SceneType registered; // once the new scene has started
    };
    const std::vector<Case> cases = {
        {SceneType::LOBBY,
         "LobbyScene",
         {"fade out", "unload Home", "active LobbyScene"},
         1,
         SceneType::LOBBY},
        {SceneType::GAME,
         "GameScene",
         {"fade out", "unload Home", "active LoadingScene", "active GameScene"},
         1,
         SceneType::GAME},
        {SceneType::TITLE, "TitleScene", {"unload Home", "active TitleScene"}, 0, SceneType::NONE},
        {SceneType::TEST, "BackendTestScene", {"unload Home", "active BackendTestScene"}, 0, SceneType::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scene);
        ASSERT_NE(Enter("Home"), nullptr);
        ASSERT_EQ(scenes().GetCurrentSceneType(), SceneType::LOBBY);
        // Half speed: the wait is in game time, so it lasts two seconds of real time.
        engine().GetTime().SetTimeScale(0.5f);
        const double start = engine().GetTime().time();
        const double realStart = engine().GetTime().unscaledTime();

        scenes().LoadScene(c.type);
        EXPECT_EQ(scenes().isSceneLoad(), c.wait > 0);
        ASSERT_TRUE(RunUntilActive(c.scene));
        EXPECT_EQ(journal.events, c.events);
        EXPECT_GE(journal.unloadTime - start, c.wait - 1e-6);
        EXPECT_LE(journal.unloadTime - start, c.wait + 0.5 * FRAME_SECONDS + 1e-6);
        EXPECT_NEAR(journal.unloadRealTime - realStart, 2 * c.wait, FRAME_SECONDS + 1e-6);
        EXPECT_EQ(scenes().nextScene(), c.scene);
        EXPECT_FALSE(scenes().isSceneLoad());
        Frames(2);
        EXPECT_EQ(scenes().GetCurrentSceneType(), c.registered);
        engine().GetTime().SetTimeScale(1);
    }
}

TEST_F(SceneManagerTest, NoneAndASecondRequestWhileASwitchRunsAreIgnored)
{
    RegisterScenes(true);
    StartApplication();
    ASSERT_NE(Enter("Home"), nullptr);

    scenes().LoadScene(SceneType::NONE);
    EXPECT_FALSE(scenes().isSceneLoad());
    Frames(15);
    EXPECT_EQ(activeScene(), "Home");
    EXPECT_TRUE(journal.events.empty());

    scenes().LoadScene(SceneType::LOBBY);
    Frames(3);
    scenes().LoadScene(SceneType::GAME);
    scenes().LoadScene(SceneType::TITLE);
    ASSERT_TRUE(RunUntilActive("LobbyScene"));
    Frames(30);
    EXPECT_EQ(activeScene(), "LobbyScene");
    EXPECT_EQ(journal.events, (std::vector<std::string>{"fade out", "unload Home", "active LobbyScene"}));

    // Once the scene is loaded, the next request runs.
    scenes().LoadScene(SceneType::TITLE);
    ASSERT_TRUE(RunUntilActive("TitleScene"));
}

TEST_F(SceneManagerTest, SceneNamesAndTheErrorForATypeWithoutOne)
{
    struct Case
    {
        SceneType type;
        std::string name;
    };
    for (const Case& c : {Case{SceneType::TITLE, "TitleScene"}, Case{SceneType::LOBBY, "LobbyScene"},
                          Case{SceneType::GAME, "GameScene"}, Case{SceneType::LOADING, "LoadingScene"},
                          Case{SceneType::TEST, "BackendTestScene"}})
        EXPECT_EQ(SceneManager::GetSceneName(c.type), c.name);
    EXPECT_TRUE(log.errors().empty()) << log.ErrorText();

    EXPECT_EQ(SceneManager::GetSceneName(SceneType::LOGO), "");
    EXPECT_TRUE(log.HasError("sceneType is invalid. sceneType_ : LOGO"));
    EXPECT_EQ(SceneManager::GetSceneName(SceneType::NONE), "");
    EXPECT_TRUE(log.HasError("sceneType is invalid. sceneType_ : NONE"));
}

TEST_F(SceneManagerTest, AMissingSceneIsReplacedByTheFirstScene)
{
    RegisterScenes(false);
    StartApplication();
    struct Case
    {
        SceneType type;
        std::string error;
        std::vector<std::string> events;
    };
    for (const Case& c :
         {Case{SceneType::LOBBY,
               "no scene named \"LobbyScene\"",
               {"fade out", "unload Home", "active StartScreen"}},
          Case{SceneType::LOGO, "sceneType is invalid", {"unload Home", "active StartScreen"}}})
    {
        SCOPED_TRACE(c.error);
        LogFile::ClearLog();
        log.Clear();
        ASSERT_NE(Enter("Home"), nullptr);
        scenes().LoadScene(c.type);
        ASSERT_TRUE(RunUntilActive(StartScreen::SCENE_NAME));
        EXPECT_EQ(journal.events, c.events);
        EXPECT_TRUE(log.HasError(c.error));
        EXPECT_FALSE(scenes().isSceneLoad());
        EXPECT_EQ(scenes().GetCurrentSceneType(), SceneType::NONE);
    }
    // Nothing is registered on the stand-in: the back key still lets the player out.
    PressBack();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SceneManagerTest, TheBackKeyGoesToTheRegisteredSceneAndQuitsWithoutOne)
{
    RegisterScenes(true);
    ApplicationManager& root = StartApplication();
    StubScene* home = Enter("Home");
    ASSERT_NE(home, nullptr);

    PressBack();
    EXPECT_EQ(home->backs, 1);
    EXPECT_FALSE(engine().quitRequested());

    // Before start-up has finished, a back press reaches nobody.
    root.isInitialize = false;
    PressBack();
    root.isInitialize = true;
    EXPECT_EQ(home->backs, 1);
    EXPECT_FALSE(engine().quitRequested());

    // A registered scene that went by another way than the switch is no longer asked.
    engine().LoadScene("TitleScene");
    Frames(2);
    EXPECT_EQ(scenes().currentScene(), nullptr);
    EXPECT_EQ(scenes().GetCurrentSceneType(), SceneType::NONE);
    PressBack();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SceneManagerTest, UnloadingDestroysTheRegisteredSceneAtOnce)
{
    RegisterScenes(true);
    StartApplication();
    StubScene* home = Enter("Home");
    ASSERT_NE(home, nullptr);
    engine::Handle<engine::Object> object(&home->GetObject());

    scenes().UnloadCurrentScene();
    EXPECT_FALSE(object);
    EXPECT_EQ(journal.events, std::vector<std::string>{"unload Home"});
    EXPECT_EQ(scenes().currentScene(), nullptr);
    scenes().UnloadCurrentScene(); // nothing registered: nothing happens
    EXPECT_EQ(journal.events.size(), 1u);
}

} // namespace
} // namespace mf::test
