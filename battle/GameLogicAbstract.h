#pragma once
// One battle: its states from preparation to the result, its MP, its board, its turn logic, its
// stage buff and its reward. The two game modes derive from it.

#include "battle/BattleTypes.h"
#include "engine/routine/RoutineHost.h"
#include "tables/GameEnums.h"

#include <memory>

namespace mf
{

class BuffData;
class GameReward;
class TileSearcher;
class TurnLogic;
class WorldMapTableInfo;

class GameLogicAbstract
{
public:
    GameLogicAbstract();
    GameLogicAbstract(const GameLogicAbstract&) = delete;
    GameLogicAbstract& operator=(const GameLogicAbstract&) = delete;
    virtual ~GameLogicAbstract();

    virtual GameModeType modeType() const = 0;

    void Intialize();
    void UnInitialize();
    bool ChangeState(GameLogicStateType state_);
    void UpdateCustom();
    void FixedUpdateCustom() { _OnFixedUpdateCustom(); }
    void LateUpdateCustom() { _OnLateUpdateCustom(); }
    void ForceExitGame(bool isApplicationQuit_) { _OnForceExitGame(isApplicationQuit_); }

    void SetTileSearcher(TileSearcher* tileSearcher_) { _tileSearcher = tileSearcher_; }
    void SetWorldMapInfo(const WorldMapTableInfo* info_) { _worldMapInfo = info_; }
    void SetReward(std::unique_ptr<GameReward> reward_);
    void SetResultType(GameResultType result_) { _resultType = result_; }
    void AddMp(float delta_);
    // True past IN_GAME, and before PREPARE: no hit lands and no unit acts then.
    bool IsResultGame() const;

    const WorldMapTableInfo* worldMapInfo() const { return _worldMapInfo; }
    GameLogicStateType currentStateType() const { return _currentStateType; }
    GameResultType resultType() const { return _resultType; }
    float gameStartTime() const { return _gameStartTime; }
    TileSearcher* tileSearcher() const { return _tileSearcher; }
    TurnLogic* turnLogic() const { return _turnLogic.get(); }
    float currentMp() const { return _currentMp; }
    float maxMp() const;
    GameReward* reward() const { return _reward.get(); }
    BuffData* ownedBuffData() const { return _ownedBuffData; }
    // Hosts the battle's effect flights; they end with the battle.
    engine::RoutineHost& routineHost() { return _routineHost; }

protected:
    virtual void _OnIntialize() {}
    virtual void _OnUnInitialize() {}
    virtual void _OnUpdateCustom() {}
    virtual void _OnFixedUpdateCustom() {}
    virtual void _OnLateUpdateCustom() {}
    virtual void _OnForceExitGame(bool /*isApplicationQuit_*/) {}
    virtual void _OnEnterPrepareState() {}
    virtual void _OnEnterStartState() {}
    virtual void _OnEnterInGameState() {}
    virtual void _OnEnterResultState() {}
    virtual void _OnEnterEndState() {}
    virtual void _OnUpdatePrepareState() {}
    virtual void _OnUpdateStartState() {}
    virtual void _OnUpdateInGameState() {}
    virtual void _OnUpdateResultState() {}

    // The in-game frame both modes share: the base checks, the result, the turns.
    void _UpdateInGameCommon();
    // Shows the battle layers and hides the result.
    void _ShowBattleLayers();

private:
    void _EnterStart();

    const WorldMapTableInfo* _worldMapInfo = nullptr;
    GameLogicStateType _currentStateType = GameLogicStateType::NONE;
    GameResultType _resultType = GameResultType::NONE;
    float _gameStartTime = 0;
    TileSearcher* _tileSearcher = nullptr;
    std::unique_ptr<TurnLogic> _turnLogic;
    float _currentMp = 0;
    std::unique_ptr<GameReward> _reward;
    BuffData* _ownedBuffData = nullptr;
    engine::RoutineHost _routineHost;
};

} // namespace mf
