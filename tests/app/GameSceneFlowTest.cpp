// The battle in the scene flow: it is reached through the loading scene, registers itself, takes the
// back key, and each of its ways out goes through the scene switch (the lobby is not there, so the
// first scene stands in for it).

#include "../battle/BattleFixture.h"
#include "AppWorld.h"
#include "app/LoadingScene.h"
#include "app/SceneManager.h"
#include "app/StartScreen.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGameResult.h"
#include "battle/view/UILayerGameUITop.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"

namespace mf::test
{
namespace
{

// Adds the battle's tables, the scenes and a player to the application world. Every test begins on
// the start screen with the root already started.
class GameSceneFlowTest : public AppWorld
{
protected:
    std::map<std::string, std::string> TableFiles() const override
    {
        std::map<std::string, std::string> files = BattleTableFiles();
        const std::string info = files["TableInfo"];
        // Cuts the text at its last ']' and closes it again after one more entry, so {"x":[A]}
        // becomes {"x":[A,B]}. This needs the list to be the last one in the text and not empty,
        // because the new entry starts with a comma.
        files["TableInfo"] =
            info.substr(0, info.rfind(']')) + R"(,{"TableType":"RESOURCE","Path":"Resource"}]})";
        files["Resource"] = R"({"Infos":[
            {"ID":20001,"Path":"Prefabs/UI/BlockLayer"},{"ID":20002,"Path":"Prefabs/UI/MessagePopupLayer"},
            {"ID":20003,"Path":"Prefabs/UI/WaitingLayer"},{"ID":20004,"Path":"Prefabs/UI/ScreenFader"}]})";
        // A reference, so the assignment changes the map's own text. The entry is added as above.
        std::string& strings = files["String"];
        strings = strings.substr(0, strings.rfind(']')) + R"(,
            {"ID":908032,"Kor":"L","Eng":"Go to the lobby?","Jpn":"L","Esp":"L"}]})";
        return files;
    }

    void SetUp() override
    {
        // Must come first: engine() reaches into the world that this call creates.
        AppWorld::SetUp();
        StartScreen::RegisterScene(engine().GetScene());
        LoadingScene::RegisterScene(engine().GetScene());
        RegisterGameScene(engine().GetScene());
        StartApplication();
        player.Build();
        // The manager is given an address, so the player is a member of the fixture and outlives
        // both steps of TearDown.
        GameManager::instance().SetPlayer(&player);
        engine().LoadScene(StartScreen::SCENE_NAME);
        // The requested scene becomes active in a frame, not in the call.
        Frames(1);
    }

    void TearDown() override
    {
        // The world goes first, while the manager still has its player and game.
        AppWorld::TearDown();
        GameManager::instance().UnInitialize();
    }

    // Looked up afresh on each call, since a scene switch destroys the object; null outside the
    // battle.
    GameScene* Battle() const
    {
        engine::Object* object = engine::Scene::Current()->Find("GameScene");
        return object != nullptr ? object->GetComponent<GameScene>() : nullptr;
    }

    // As a stage chosen in the lobby: the battle through the scene switch.
    GameScene* EnterBattle()
    {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(GameManager::instance().LoadGame(101));
        // Gives up after the default 200 frames, 20 seconds of game time, and the caller then gets
        // null.
        const bool started = StepUntil([this] { return Battle() != nullptr && Battle()->isStarted(); });
        return started ? Battle() : nullptr;
    }

    UILayerMessagePopup* Popup() const
    {
        return UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
    }

    TestPlayer player;
};

TEST_F(GameSceneFlowTest, AChosenStageStartsItsBattleAfterAFifthOfASecond)
{
    ASSERT_TRUE(GameManager::instance().LoadGame(102));
    // 0.15 / 0.1 cut down to an int is 1 frame, so 0.1 s have passed and the switch must not have
    // begun.
    Frames(static_cast<int>(0.15 / FRAME_SECONDS));
    EXPECT_FALSE(SceneManager::instance().isSceneLoad());
    // Two more frames bring the total to 0.3 s, past the 0.2 s delay.
    Frames(static_cast<int>(0.1 / FRAME_SECONDS) + 1);
    EXPECT_TRUE(SceneManager::instance().isSceneLoad());
    ASSERT_TRUE(StepUntil([this] { return Battle() != nullptr && Battle()->isStarted(); }));
    EXPECT_EQ(GameManager::instance().gameLogic()->worldMapInfo()->id(), 102);
}

TEST_F(GameSceneFlowTest, EveryWayOutOfTheBattleGoesThroughTheSwitch)
{
    // One way out. Its action only sets the switch going; the loop below checks what all of them
    // share. An ASSERT that fails inside an action leaves just that action, so the loop's checks
    // still run.
    struct Exit
    {
        const char* name;
        std::function<void(GameScene&)> take;
    };
    const std::vector<Exit> exits = {
        {"the back key's popup",
         [this](GameScene&)
         {
             PressBack();
             ASSERT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
             PressBack(); // a second press closes the popup
             ASSERT_FALSE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
             EXPECT_FALSE(SceneManager::instance().isSceneLoad());
             // Opens the popup again, as the second press had closed it and the exit needs its yes
             // button.
             PressBack();
             ASSERT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
             Popup()->_OnClickYes();
         }},
        {"the top bar's lobby button",
         [this](GameScene& scene_)
         {
             scene_.gameTopUILayer()->OnClickGotoLobby();
             ASSERT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
             Popup()->_OnClickYes();
         }},
        {"the result's leave",
         [](GameScene& scene_)
         {
             scene_.gameResultLayer()->loadLobby();
         }},
    };
    // Each round starts from the start screen: the first through SetUp, the later ones because the
    // previous exit ended there.
    for (const Exit& exit : exits)
    {
        SCOPED_TRACE(exit.name);
        // Both records are emptied so that the missing-scene error found below belongs to this
        // exit.
        LogFile::ClearLog();
        log.Clear();
        GameScene* scene = EnterBattle();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(SceneManager::instance().GetCurrentSceneType(), SceneType::GAME);
        EXPECT_FALSE(engine().quitRequested());

        exit.take(*scene);
        EXPECT_TRUE(SceneManager::instance().isSceneLoad());
        EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::SCREEN_FADER));
        EXPECT_NE(Battle(), nullptr) << "the battle stays while the screen fades out";
        ASSERT_TRUE(StepUntil([this] { return activeScene() == StartScreen::SCENE_NAME; }));
        EXPECT_EQ(Battle(), nullptr);
        // The requested name is kept even though another scene became active in its place.
        EXPECT_EQ(SceneManager::instance().nextScene(), "LobbyScene");
        EXPECT_TRUE(log.HasError("no scene named \"LobbyScene\""));
        EXPECT_EQ(SceneManager::instance().GetCurrentSceneType(), SceneType::NONE);
    }
}

} // namespace
} // namespace mf::test
