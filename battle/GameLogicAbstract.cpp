/*
 * Drives a battle through its states and leaves the details of a mode to the _On hooks.
 * ChangeState does the entry work of a state once, and UpdateCustom runs the matching hook on each
 * call. _UpdateInGameCommon watches the two bases, moves to RESULT when one falls and otherwise
 * advances the turn logic. Intialize creates the turn logic and UnInitialize releases it together
 * with the stage buff.
 */
#include "battle/GameLogicAbstract.h"

#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleClock.h"
#include "battle/BuffManager.h"
#include "battle/GameManager.h"
#include "battle/GameReward.h"
#include "battle/TurnLogic.h"
#include "tables/ConstTable.h"
#include "tables/SkillTables.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>

namespace mf
{

GameLogicAbstract::GameLogicAbstract() = default;

GameLogicAbstract::~GameLogicAbstract()
{
    _routineHost.StopAllRoutines();
}

void GameLogicAbstract::Intialize()
{
    _gameStartTime = 0;
    _tileSearcher = nullptr;
    _currentMp = 0;
    _currentStateType = GameLogicStateType::NONE;
    _resultType = GameResultType::NONE;
    _turnLogic = std::make_unique<TurnLogic>();
    _turnLogic->Initialize(this);
    _ownedBuffData = nullptr;
    _OnIntialize();
}

void GameLogicAbstract::UnInitialize()
{
    // Routines are stopped first, so none can run on while the turn logic and the buff are taken
    // away.
    _routineHost.StopAllRoutines();
    _tileSearcher = nullptr;
    if (_turnLogic)
    {
        _turnLogic->UnInitialize();
        _turnLogic.reset();
    }
    if (_ownedBuffData != nullptr)
    {
        // Unlisted before it is restored: the side list must not keep a pointer to a pooled
        // record, and finding the list reads the record's master.
        BuffManager::instance().RemoveGlobalBuff(_ownedBuffData);
        BuffManager::RestoreBuff(_ownedBuffData);
        _ownedBuffData = nullptr;
    }
    _OnUnInitialize();
}

void GameLogicAbstract::SetReward(std::unique_ptr<GameReward> reward_)
{
    _reward = std::move(reward_);
}

float GameLogicAbstract::maxMp() const
{
    const ConstTable* constTable = TableManager::instance().constTable();
    return constTable != nullptr ? static_cast<float>(constTable->maxMp()) : 0.0f;
}

void GameLogicAbstract::AddMp(float delta_)
{
    // With a maximum of 10, 8 plus 5 stops at 10 and 8 minus 20 stops at 0. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires. Without a const
    // table the maximum is 0, so the result is 0 too.
    _currentMp = std::clamp(_currentMp + delta_, 0.0f, std::max(0.0f, maxMp()));
}

bool GameLogicAbstract::IsResultGame() const
{
    // Relies on the order of the enum: whatever is declared after IN_GAME counts as a result
    // state.
    return static_cast<int>(_currentStateType) > static_cast<int>(GameLogicStateType::IN_GAME);
}

bool GameLogicAbstract::ChangeState(GameLogicStateType state_)
{
    // Entering the current state again does nothing, so entry work such as the stage buff or the
    // replay's Finish is not repeated by a second call.
    if (_currentStateType == state_)
        return false;
    // Set before the entry work, so hooks called below already see the new state.
    _currentStateType = state_;
    switch (state_)
    {
    case GameLogicStateType::PREPARE:
        if (_turnLogic)
            _turnLogic->EnterPrepare();
        _OnEnterPrepareState();
        break;
    case GameLogicStateType::START:
        _EnterStart();
        break;
    case GameLogicStateType::IN_GAME:
        _gameStartTime = static_cast<float>(BattleClock::Now());
        // The turn logic enters before the mode's hook, in PREPARE and START as well.
        if (_turnLogic)
            _turnLogic->EnterInGame();
        _OnEnterInGameState();
        break;
    case GameLogicStateType::RESULT:
        // Before the mode reports the result, so the rank update can carry the replay.
        GameManager::instance().replayRecorder().Finish(*this);
        _OnEnterResultState();
        break;
    case GameLogicStateType::END:
        _OnEnterEndState();
        break;
    default:
        break;
    }
    return true;
}

void GameLogicAbstract::_EnterStart()
{
    const BuffTable* buffs = TableManager::instance().buffTable();
    const BuffTableInfo* stageBuff =
        _worldMapInfo != nullptr && buffs != nullptr ? buffs->GetInfo(_worldMapInfo->buffID()) : nullptr;
    // The null check on _ownedBuffData keeps a second START from casting the stage buff again
    // before UnInitialize has released it.
    if (stageBuff != nullptr && _ownedBuffData == nullptr)
    {
        // No master and no origin: the stage buff belongs to neither side and reaches the active
        // field units of both.
        _ownedBuffData = BuffManager::CreateBuff(stageBuff, nullptr, nullptr, true);
        if (_ownedBuffData != nullptr)
        {
            _ownedBuffData->StartBuff();
            BuffManager::instance().AddGlobalBuff(_ownedBuffData);
        }
    }
    if (_turnLogic)
        _turnLogic->EnterStart();
    _OnEnterStartState();
}

void GameLogicAbstract::UpdateCustom()
{
    // The hook is chosen by the state at this moment; a change made inside it gets its own update
    // hook on the next call.
    switch (_currentStateType)
    {
    case GameLogicStateType::PREPARE:
        _OnUpdatePrepareState();
        break;
    case GameLogicStateType::START:
        _OnUpdateStartState();
        break;
    case GameLogicStateType::IN_GAME:
        _OnUpdateInGameState();
        break;
    case GameLogicStateType::RESULT:
        _OnUpdateResultState();
        break;
    default:
        break;
    }
    // Runs after the state's hook in every state, including those without one.
    _OnUpdateCustom();
}

void GameLogicAbstract::_ShowBattleLayers()
{
    GameManager::instance().screen().ShowBattleLayers();
}

void GameLogicAbstract::_UpdateInGameCommon()
{
    const AvatarManager& units = AvatarManager::instance();
    // The player's base is tested first: a frame in which both fall is a loss.
    if (units.playerBaseUnit() != nullptr && units.playerBaseUnit()->isDeath())
        _resultType = GameResultType::LOSE;
    else if (units.monsterBaseUnit() != nullptr && units.monsterBaseUnit()->isDeath())
        _resultType = GameResultType::WIN;
    if ((_resultType == GameResultType::LOSE || _resultType == GameResultType::WIN) &&
        _currentStateType != GameLogicStateType::RESULT)
    {
        ChangeState(GameLogicStateType::RESULT);
        // Returning here keeps the turn logic from advancing once the battle is decided.
        return;
    }
    // A result set in some other way also stops the turns, even when it is neither a win nor a
    // loss.
    if (_resultType == GameResultType::NONE && _turnLogic)
        _turnLogic->UpdateCustom();
}

} // namespace mf
