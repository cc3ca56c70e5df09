#pragma once
// The turns of a battle: the player's turn, the two action phases, the enemy's turn and the respawn of
// the next wave; and the preparation (deck, monster cards, bases).

#include "battle/BattleFairEnd.h"
#include "battle/BattleTypes.h"
#include "engine/routine/RoutineHost.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mf
{

class AvatarUnit;
class CardData;
class GameLogicAbstract;

class TurnLogicStateUtil
{
public:
    static int GetTurnLogicStateGameMessageID(TurnLogicStateType type_);
    static GameMessageBgColorType GetTurnLogicStateGameMessageBgColorType(TurnLogicStateType type_);
};

class TurnLogic
{
public:
    static constexpr double ENEMY_TURN_TIME = 0.7;
    static constexpr double ENEMY_RESPAWN_TIME = 1.0;
    static constexpr double UNIT_ACTION_INTERVAL = 0.5;
    static constexpr double FLIP_WAIT_TIME = 0.3;
    static constexpr double WORLD_MAP_BUFF_MESSAGE_TIME = 2.0;
    static constexpr float PHASE_MESSAGE_TIME = 1.0f;
    static constexpr int PLAYER_TURN_SOUND_ID = 2102;
    static constexpr int ENEMY_RESPAWN_SOUND_ID = 2103;

    TurnLogic();
    ~TurnLogic();

    void Initialize(GameLogicAbstract* gameLogic_);
    void UnInitialize();
    void EnterPrepare();
    void EnterStart() { _turnNumber = 0; }
    void EnterInGame();
    void UpdateCustom();
    bool ChangeTurnLogic(TurnLogicStateType next_);
    int GetRemainWave() const;
    // How the battle's fair end began, NONE while the battle goes on as usual.
    BattleFairEnd::Step fairEndStep() const { return _fairEndStep; }
    // After the ranking battle's Murk withdrew, the battle goes on with the next turn.
    void ResumeAfterFairEnd();

    TurnLogicStateType turnLogicState() const { return _turnLogicState; }
    int turnNumber() const { return _turnNumber; }
    const std::vector<CardData*>& playerCardDeckList() const { return _playerCardDeckList; }
    CardData* GetEnemyCardData(int cardID_) const;
    CardData* playerBaseCard() const { return _playerBaseCard.get(); }
    CardData* monsterBaseCard() const { return _monsterBaseCard.get(); }

private:
    void _EnterPlayerTurn();
    void _EnterEnemyRespawn();
    // After the respawn: the next turn, or the battle's fair end.
    void _FinishTurn();
    void _BuildDeck();
    void _PrepareBase(AvatarUnit* unit_, std::unique_ptr<CardData>& card_, int id_, bool isPlayer_);

    engine::Routine _OpeningRoutine();
    engine::Routine _PlayerTurnRoutine();
    engine::Routine _EndTurnRoutine();
    engine::Routine _UnitActionRoutine(bool isPlayer_, TurnLogicStateType next_);

    TurnLogicStateType _turnLogicState = TurnLogicStateType::NONE;
    double _turnStateStartTime = 0;
    int _turnNumber = 0;
    GameLogicAbstract* _masterGameLogic = nullptr;
    std::vector<AvatarUnit*> _actionUnitList;
    std::map<int, std::unique_ptr<CardData>> _enemyCardDataDic;
    std::vector<CardData*> _tempRegisterCardDataList;
    std::string _worldMapBuffDescSBB;
    std::vector<CardData*> _playerCardDeckList;
    std::unique_ptr<CardData> _playerBaseCard;
    std::unique_ptr<CardData> _monsterBaseCard;
    BattleFairEnd _fairEnd;
    BattleFairEnd::Step _fairEndStep = BattleFairEnd::Step::NONE;
    engine::RoutineHost _routineHost;
};

} // namespace mf
