/*
 * Sets up a battle, runs it with its scene and tears it down again. LoadGame picks the stage,
 * creates its logic and a seed, and schedules the scene change. BeginGameScene then seeds the
 * generator, prepares the managers and the board, and sends the logic into PREPARE. The frame
 * calls do nothing without a logic. EndGameScene releases the managers and the board, then drops
 * the logic.
 */
#include "battle/GameManager.h"

#include "app/LogManager.h"
#include "app/SceneManager.h"
#include "app/SystemMessageManager.h"
#include "battle/AvatarManager.h"
#include "battle/BattleField.h"
#include "battle/BattlePlayer.h"
#include "battle/BuffManager.h"
#include "battle/GameLogicModes.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

namespace mf
{

namespace
{
// The delay is taken by value, so it lives in the coroutine's own frame after LoadGame has
// returned.
engine::Routine LoadGameSceneRoutine(double delay_)
{
    co_await engine::RealSeconds(delay_);
    SceneManager::instance().LoadScene(SceneType::GAME);
}
} // namespace

GameManager& GameManager::instance()
{
    static GameManager manager;
    return manager;
}

bool GameManager::IsGameStartCondition()
{
    // A missing table lowers the minimum to 0 and passes the check; a missing player counts as 0
    // equipped. With a minimum of 5 and no player, 0 >= 5 fails and the message is shown if a
    // popup is set.
    const ConstTable* constTable = TableManager::instance().constTable();
    const int minimum = constTable != nullptr ? constTable->minimumEquipCardCount() : 0;
    const int equipped = _player != nullptr ? _player->GetEquipCardGroupCount() : 0;
    if (equipped >= minimum)
        return true;
    if (_messagePopup)
        _messagePopup(NOT_ENOUGH_EQUIP_STRING_ID);
    return false;
}

bool GameManager::LoadGame(int worldMapID_)
{
    const WorldMapTable* table = TableManager::instance().worldMapTable();
    const WorldMapTableInfo* info = table != nullptr ? table->GetInfo(worldMapID_) : nullptr;
    // An unknown id leaves the current logic and the last selection untouched. A known row with an
    // invalid mode does not: the old logic is already gone when false is returned.
    if (info != nullptr)
    {
        _lastSelectedInfo = info;
        SetGameLogic(CreateGameLogic(info->modeType()));
        if (_gameLogic)
            _gameLogic->SetWorldMapInfo(info);
    }
    if (info == nullptr || !_gameLogic)
        return false;
    // 32 bits are seeds enough, and keep a battle's challenge code short.
    if (!_battleSeed)
        _battleSeed = engine::Random::Next64() & 0xFFFFFFFFu;
    // The routine runs on this manager's host, not the logic's, so replacing the logic does not
    // end it. The logic and the seed are stored first, ready for BeginGameScene.
    _routineHost.StartRoutine(LoadGameSceneRoutine(LOAD_SCENE_DELAY));
    return true;
}

std::unique_ptr<GameLogicAbstract> GameManager::CreateGameLogic(GameModeType modeType_)
{
    std::unique_ptr<GameLogicAbstract> logic;
    switch (modeType_)
    {
    case GameModeType::RANKING_BATTLE:
        logic = std::make_unique<GameLogicRankingBattle>();
        break;
    case GameModeType::SCENARIO:
        logic = std::make_unique<GameLogicScenario>();
        break;
    default:
        LogManager::LogError("GameManager::CreateGameLogic modeType is invalid. modeType : {0}", modeType_);
        return nullptr;
    }
    // Intialize runs before the caller sets the stage, so worldMapInfo() is still null inside
    // _OnIntialize.
    logic->Intialize();
    return logic;
}

// Takes ownership, and null just drops the current logic. When the argument comes from
// CreateGameLogic, the new logic has already been initialized before the old one is uninitialized
// here.
void GameManager::SetGameLogic(std::unique_ptr<GameLogicAbstract> gameLogic_)
{
    if (_gameLogic)
        _gameLogic->UnInitialize();
    _gameLogic = std::move(gameLogic_);
}

void GameManager::HandleOnGameSceneStart()
{
    if (_gameLogic)
        _gameLogic->ChangeState(GameLogicStateType::PREPARE);
}

void GameManager::HandleOnGameSceneDestory()
{
    SetGameLogic(nullptr);
}

// The units run after the game logic: a base that fell this frame is seen by the logic next frame.
void GameManager::UpdateCustom()
{
    if (!_gameLogic)
        return;
    _gameLogic->UpdateCustom();
    AvatarManager::instance().UpdateUnits();
}

// The units' states all run on the frame's time, so a fixed step has nothing to hand them; the game
// scene takes no fixed steps at all.
void GameManager::FixedUpdateCustom()
{
    if (!_gameLogic)
        return;
    _gameLogic->FixedUpdateCustom();
}

void GameManager::LateUpdateCustom()
{
    if (!_gameLogic)
        return;
    _gameLogic->LateUpdateCustom();
    AvatarManager::instance().LateUpdateUnits();
}

void GameManager::BeginGameScene(BattleField& field_)
{
    // Reached without LoadGame, the scene falls back to the first scenario stage; its row may be
    // null when the table is missing.
    if (!_gameLogic)
    {
        const WorldMapTable* table = TableManager::instance().worldMapTable();
        const WorldMapTableInfo* first = table != nullptr ? table->GetScenarioInfo(1, 1) : nullptr;
        SetGameLogic(CreateGameLogic(GameModeType::SCENARIO));
        _gameLogic->SetWorldMapInfo(first);
        _lastSelectedInfo = first;
    }
    // Seeding comes before the managers and the board are set up, so whatever they draw already
    // follows the recorded seed. The seed is used once: the reset lets the next LoadGame pick a
    // new one.
    if (_battleSeed)
    {
        engine::Random::Seed(*_battleSeed);
        const WorldMapTableInfo* stage = _gameLogic->worldMapInfo();
        _replayRecorder.Begin(stage != nullptr ? stage->id() : 0, *_battleSeed);
        _battleSeed.reset();
    }
    else
        _replayRecorder.Abandon();
    BuffManager::instance().Initialize();
    SystemMessageManager::instance().Initialize();
    AvatarManager::instance().Initialize();
    field_.Initialize();
    // PREPARE must come last, since its hook leads straight on toward play and needs the managers
    // and the board ready.
    HandleOnGameSceneStart();
}

void GameManager::EndGameScene(BattleField& field_)
{
    _replayRecorder.Abandon();
    BuffManager::instance().UnInitialize();
    SystemMessageManager::instance().UnInitialize();
    AvatarManager::instance().UnInitialize();
    field_.UnInitialize();
    // The logic goes last, so its UnInitialize runs when the units and the board have already been
    // released.
    HandleOnGameSceneDestory();
}

void GameManager::UnInitialize()
{
    // Stopping the routines first keeps a pending scene load from firing after the reset. The
    // logic is dropped while the screen and the player are still connected.
    _routineHost.StopAllRoutines();
    SetGameLogic(nullptr);
    _lastSelectedInfo = nullptr;
    _screen = nullptr;
    _player = nullptr;
    _messagePopup = nullptr;
    _battleSeed.reset();
    _replayRecorder.Clear();
}

} // namespace mf
