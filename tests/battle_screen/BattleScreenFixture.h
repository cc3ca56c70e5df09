#pragma once
// A whole battle scene, headless: the test world with the hand-made tables of the rules' tests (plus
// the overlay layers and the screen's texts), a fixed frame time, the resources, the UI and the pools,
// and the game scene with its five layers. Input goes through the scripted pointer, as a player's would.

#include "../battle/BattleFixture.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"

namespace mf::test
{

class BattleScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene for a stage and runs until its first player turn has settled.
    void StartScene(int worldMapID_);
    void Frames(int count_);
    bool StepUntil(const std::function<bool()>& predicate_, int maxFrames_ = 3000);
    void StepSeconds(double seconds_);
    // Waits for the player's turn with the cards dealt and merged.
    bool WaitPlayerTurn();
    // Drags with the scripted pointer from one world point to another over a few frames.
    void Drag(const engine::Vector3& from_, const engine::Vector3& to_);
    void Tap(const engine::Vector3& at_);
    // A tap in the next frame, without stepping.
    void ScheduleTap(const engine::Vector3& at_);
    // Empties the hand, then deals these cards and waits until they are placed and merged.
    void Deal(const std::vector<int>& cardIDs_);
    std::vector<int> HandIDs() const;

    GameScene& scene() { return *_scene; }
    UIWaitingCardBoardView& cardBoard() { return *scene().gameUILayer()->waitingCardBoardView(); }
    GameLogicAbstract& logic() { return *GameManager::instance().gameLogic(); }
    TurnLogic& turns() { return *logic().turnLogic(); }
    TileView& Tile(int x_, int y_) { return *scene().field().tileSearcher().GetTile(x_, y_); }
    engine::Vector3 TileWorld(int x_, int y_) { return scene().gameLayer()->TileWorldPosition(Tile(x_, y_)); }
    bool IsPhase(TurnLogicStateType phase_) { return turns().turnLogicState() == phase_; }

    engine::Engine& engine() { return _world->engine(); }
    GameWorld& world() { return *_world; }

    TestPlayer player;

private:
    std::unique_ptr<GameWorld> _world;
    GameScene* _scene = nullptr;
};

} // namespace mf::test
