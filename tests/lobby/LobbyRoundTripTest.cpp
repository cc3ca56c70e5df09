// The game's loop through its scenes: from the lobby's world map into a battle and back, with every
// screen the real one.

#include "LobbyWorld.h"
#include "app/LoadingScene.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/view/GameScene.h"
#include "lobby/UILayerLobbyBattle.h"
#include "lobby/UILobbyBattleStageView.h"
#include "tables/WorldMapTables.h"

namespace mf::test
{
namespace
{

class LobbyRoundTripTest : public LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        RegisterLobbyScene(engine().GetScene());
        LoadingScene::RegisterScene(engine().GetScene());
        RegisterGameScene(engine().GetScene());
    }

    void TearDown() override
    {
        LobbyWorld::TearDown();
        GameManager::instance().UnInitialize();
    }

    static bool IsIn(SceneType scene_) { return SceneManager::instance().GetCurrentSceneType() == scene_; }
    // Closes the first-play tutorial the lobby opens for a new player.
    static void CloseTutorial()
    {
        if (IsShown(UILayerType::TUTORIAL_POPUP))
            UILayerTutorialPopup::Close();
    }
};

TEST_F(LobbyRoundTripTest, AStageChosenOnTheWorldMapIsPlayedAndTheBackKeyLeadsBackToTheLobby)
{
    SceneManager::instance().LoadScene(SceneType::LOBBY);
    ASSERT_TRUE(StepUntil([] { return IsIn(SceneType::LOBBY) && FirstLobbyRead::isDone(); }));
    Frames(1);
    CloseTutorial();

    // The new player's default deck passes the start check of the first stage.
    LobbyManager::instance().ChangeMenu(LobbyMenuType::BATTLE);
    auto* worldMap = UIManager::instance().GetLayerAs<UILayerLobbyBattle>(UILayerType::LOBBY_BATTLE);
    ASSERT_NE(worldMap, nullptr);
    ASSERT_FALSE(worldMap->stageViews().empty());
    worldMap->OnClickStage(worldMap->stageViews().front());
    ASSERT_NE(GameManager::instance().gameLogic(), nullptr);
    EXPECT_EQ(GameManager::instance().gameLogic()->worldMapInfo()->id(), 101);

    ASSERT_TRUE(StepUntil([] { return IsIn(SceneType::GAME); }, 400));
    EXPECT_EQ(activeScene(), GameScene::SCENE_NAME);
    // The battle plays for the local user, not for the lobby that chose it.
    EXPECT_NE(GameManager::instance().player(), nullptr);

    PressBack();
    ASSERT_TRUE(IsShown(UILayerType::MESSAGE_POPUP));
    Popup()->_OnClickYes();
    ASSERT_TRUE(StepUntil([] { return IsIn(SceneType::LOBBY); }, 400));
    EXPECT_EQ(activeScene(), LobbyScene::SCENE_NAME);
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::HOME);
    EXPECT_TRUE(IsShown(UILayerType::LOBBY_HOME));
}

} // namespace
} // namespace mf::test
