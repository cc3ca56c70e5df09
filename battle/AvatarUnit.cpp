/*
 * Drives one battle unit, be it character, monster or base, through a state machine fed by a stack
 * of reserved states. PlayAction reserves a turn's steps, LateUpdateUnit starts the next one
 * whenever a state completes, and hits or death switch state from outside. Type, job and side are
 * not stored but read from the current card, so ResetData must supply a card before those
 * questions make sense. Units are pooled: Death hands the unit back, and the next ResetData gives
 * it a new card.
 */
#include "battle/AvatarUnit.h"

#include "app/LogManager.h"
#include "app/SystemMessageManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnitStates.h"
#include "battle/CardData.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "engine/core/Random.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <algorithm>

namespace mf
{

namespace
{
constexpr int HEAL_FX_ID = 900070;
constexpr int HIT_FX_ID = 900050;
constexpr int BASE_DAMAGE_FX_ID = 900020;
constexpr int HIT_SOUND_ID = 2001;
} // namespace

AvatarUnit::AvatarUnit()
{
    _reservationStateStack.reserve(8);
}

AvatarUnit::~AvatarUnit()
{
    // Slots are empty in a unit that was never initialized, as the states are made there and not
    // in the constructor.
    for (auto& state : _stateDic)
    {
        if (state)
            state->_UnInitialize();
    }
}

void AvatarUnit::_OnIntialize()
{
    for (std::size_t i = 0; i < STATE_COUNT; ++i)
    {
        // States are made once and kept, so initializing the unit again after a teardown reuses
        // them.
        if (!_stateDic[i])
            _stateDic[i] =
                AvatarUnitStateFactory::CreateStateInstance(this, static_cast<AvatarUnitStateType>(i));
    }
    _unitBuff.Initialize(this);
    // Tearing down the stat clears this pointer, so every initialization has to set it again;
    // without it the adjusted values ignore buffs.
    stat().SetUnitBuff(&_unitBuff);
}

void AvatarUnit::_OnUnInitialize()
{
    // Teardown releases what the states hold without playing their exits (no death, no screen calls).
    _currentUnitState = nullptr;
    for (auto& state : _stateDic)
    {
        if (state)
            state->_UnInitialize();
    }
    _unitBuff.UnInitialize();
    _reservationStateStack.clear();
    _currentCardData = nullptr;
    _cardID = -1;
    _isPlayingAction = false;
    _isDeath = false;
    _isActive = false;
    _targetedByJob = AIJobType::NONE;
}

TileCollection* AvatarUnit::aiMoveTileCollection()
{
    return _currentCardData != nullptr ? _currentCardData->aiMoveTileCollection() : nullptr;
}

TileCollection* AvatarUnit::aiAtkTileCollection()
{
    return _currentCardData != nullptr ? _currentCardData->aiAtkTileCollection() : nullptr;
}

void AvatarUnit::ResetData(CardData* cardData_)
{
    _reservationStateStack.clear();
    _isPlayingAction = false;
    _isDeath = false;
    _isSelfDie = false;
    // The card has to be in place before the lines below, since IsMonster and GetJobType read it.
    // Asked earlier, they would answer for the previous card or, with none, log an error.
    _currentCardData = cardData_;
    _direction = IsMonster() ? -1 : 1;
    _cardID = cardData_ != nullptr && cardData_->cardInfo() != nullptr ? cardData_->cardInfo()->id() : -1;
    _unitBuff.Reset();
    stat().ResetData(cardData_);
    _targetedByJob = AIJobType::NONE;
    _isFront = true;
    _isShowPlayActionMarker = false;
    // Only a buffer shows an aura, and it starts as soon as the card is loaded rather than on the
    // unit's first action.
    _isAuraActive = GetJobType() == AIJobType::BUFFER;
    if (_isAuraActive)
        GameManager::instance().screen().PlayEffect(BUFF_AURA_FX_ID, *this);
    _OnRefresh();
}

void AvatarUnit::PlayAction()
{
    _isPlayingAction = true;
    // The stack runs last in, first out. ATTACK goes in first and MOVE second, so the pop below
    // starts the move and leaves the attack for when the move has completed.
    _reservationStateStack.push_back(AvatarUnitStateType::ATTACK);
    _reservationStateStack.push_back(AvatarUnitStateType::MOVE);
    _isShowPlayActionMarker = true;
    ChangeState(PopReservationState());
}

void AvatarUnit::ChangeState(AvatarUnitStateType type_)
{
    // Asking for the current state does nothing, so a second hit while in DAMAGE does not restart
    // that state.
    if (_currentUnitState != nullptr && _currentUnitState->stateType() == type_)
        return;
    const auto index = static_cast<std::size_t>(type_);
    AvatarUnitStateAbstract* next = index < STATE_COUNT ? _stateDic[index].get() : nullptr;
    if (next == nullptr)
    {
        LogManager::LogError("AvatarUnit::ChangeState unitState is null. changeStateType : {0}", type_);
        return;
    }
    // A state may refuse to be entered; the unit then stays in its present state and no exit runs.
    if (!next->CanChange())
        return;
    AvatarUnitStateAbstract* previous = _currentUnitState;
    // The new state is current before its entry runs, so an entry that changes state again wins.
    _currentUnitState = next;
    if (previous != nullptr)
        previous->ExitState();
    next->EnterState();
}

void AvatarUnit::AddReservationState(AvatarUnitStateType type_)
{
    // At most one bonus move can be waiting, while other states may be stacked repeatedly.
    // Whatever is added here runs before older reservations.
    if (type_ == AvatarUnitStateType::BONUS_MOVE &&
        std::find(_reservationStateStack.begin(), _reservationStateStack.end(), type_) !=
            _reservationStateStack.end())
        return;
    _reservationStateStack.push_back(type_);
}

AvatarUnitStateType AvatarUnit::NextReservationState() const
{
    // Peeks at the state that would run next and leaves it on the stack.
    return _reservationStateStack.empty() ? AvatarUnitStateType::NONE : _reservationStateStack.back();
}

AvatarUnitStateType AvatarUnit::PopReservationState()
{
    if (_reservationStateStack.empty())
        return AvatarUnitStateType::NONE;
    const AvatarUnitStateType type = _reservationStateStack.back();
    _reservationStateStack.pop_back();
    return type;
}

void AvatarUnit::EndAction()
{
    _isShowPlayActionMarker = false;
    _isPlayingAction = false;
}

void AvatarUnit::Death()
{
    // Set first, so that the frame calls skip this unit even if the current frame's snapshot still
    // holds it.
    _isDeath = true;
    _unitBuff.Restore();
    // The screen is redrawn because a buffer's departure can change what other units show, and
    // this happens while the card is still readable.
    if (GetJobType() == AIJobType::BUFFER)
    {
        GameManager::instance().screen().RefreshGameLayer();
        GameManager::instance().screen().RefreshGameUI();
    }
    _isAuraActive = false;
    // Restoring comes last because it clears the unit's id and makes the unit available to the
    // next spawn. Bases are kept out of the pool, where they would be lent to an ordinary card.
    if (!IsBase())
        AvatarManager::instance().RestoreUnit(this);
}

void AvatarUnit::UpdateUnit()
{
    if (_isDeath || _currentUnitState == nullptr)
        return;
    _currentUnitState->UpdateState();
}

void AvatarUnit::LateUpdateUnit()
{
    if (_isDeath || _currentUnitState == nullptr)
        return;
    // The checks build on one another within a single call. A state that completes in its late
    // update goes to IDLE, and the IDLE check then starts the next reservation at once, so no
    // frame is lost between a move and its attack.
    if (!_currentUnitState->isComplete())
        _currentUnitState->LateUpdateState();
    if (_currentUnitState->isComplete())
        ChangeState(AvatarUnitStateType::IDLE);
    if (currentUnitStateType() == AvatarUnitStateType::IDLE)
    {
        // An idle unit with nothing reserved passes here every frame, so EndAction must stay
        // harmless when repeated.
        if (_reservationStateStack.empty())
            EndAction();
        else
            ChangeState(PopReservationState());
    }
}

bool AvatarUnit::IsBase() const
{
    // Asking a unit without a card is logged as an error and answered with false, so a false
    // result alone does not prove that the unit is no base.
    if (_currentCardData == nullptr || _currentCardData->cardInfo() == nullptr)
    {
        LogManager::LogError("AvatarUnit::IsBase currentCardData is null. id : {0}", uniqueID());
        return false;
    }
    return CheckCharacterCardType::IsBaseType(_currentCardData->cardInfo()->type());
}

bool AvatarUnit::IsMonster() const
{
    if (_currentCardData == nullptr || _currentCardData->cardInfo() == nullptr)
    {
        LogManager::LogError("AvatarUnit::IsMonster currentCardData is null. id : {0}", uniqueID());
        return false;
    }
    return CheckCharacterCardType::IsMonsterType(_currentCardData->cardInfo()->type());
}

const AIAtkTableInfo* AvatarUnit::aiAtkInfo() const
{
    return _currentCardData != nullptr ? _currentCardData->aiAtkInfo() : nullptr;
}

AIJobType AvatarUnit::GetJobType() const
{
    const AIAtkTableInfo* atk = aiAtkInfo();
    return atk != nullptr ? atk->jobType() : AIJobType::NONE;
}

AIAtkType AvatarUnit::GetAtkType() const
{
    const AIAtkTableInfo* atk = aiAtkInfo();
    return atk != nullptr ? atk->type() : AIAtkType::NONE;
}

CharacterCardType AvatarUnit::characterCardType() const
{
    // Unlike IsBase and IsMonster, this accepts a unit without a card and quietly answers NONE.
    return _currentCardData != nullptr && _currentCardData->cardInfo() != nullptr
               ? _currentCardData->cardInfo()->type()
               : CharacterCardType::NONE;
}

AvatarUnitStateType AvatarUnit::currentUnitStateType() const
{
    return _currentUnitState != nullptr ? _currentUnitState->stateType() : AvatarUnitStateType::NONE;
}

bool AvatarUnit::CanAttack(const AvatarAbstract* target_) const
{
    const AIAtkTableInfo* atk = aiAtkInfo();
    // Only the BASIC job strikes, and only across sides; healers and buffers get false here.
    return atk != nullptr && atk->jobType() == AIJobType::BASIC && target_ != nullptr &&
           target_->IsMonster() != IsMonster();
}

bool AvatarUnit::CanHealing(const AvatarAbstract* target_) const
{
    const AIAtkTableInfo* atk = aiAtkInfo();
    // The target must be on the same side and below its maximum health. Nothing excludes the
    // healer itself, so a wounded one is a valid target of its own.
    return atk != nullptr && atk->jobType() == AIJobType::HEALER && target_ != nullptr &&
           target_->IsMonster() == IsMonster() && target_->stat().hp < target_->stat().maxHp;
}

int AvatarUnit::GetNameID() const
{
    return _currentCardData != nullptr && _currentCardData->cardInfo() != nullptr
               ? _currentCardData->cardInfo()->nameID()
               : -1;
}

int AvatarUnit::GetNormalDamage() const
{
    return _DamageOfJob(stat().GetAdjustAtk());
}

int AvatarUnit::GetCriticalDamage() const
{
    return _DamageOfJob(stat().GetCriticalAtk());
}

int AvatarUnit::_DamageOfJob(int attack_) const
{
    if (aiAtkInfo() == nullptr)
        return 0;
    switch (GetJobType())
    {
    case AIJobType::HEALER:
        return 0;
    case AIJobType::NONE:
        // A missing job is reported but still deals the full attack value; a healer, in contrast,
        // always gets 0.
        LogManager::LogError(
            "AvatarStat::GetNormalDamage avatarUnit_ jobType is invalid. id : {0}, cardID : {1}", uniqueID(),
            _cardID);
        [[fallthrough]];
    default:
        return attack_;
    }
}

int AvatarUnit::GetNormalHealing() const
{
    if (aiAtkInfo() == nullptr)
        return 0;
    if (GetJobType() == AIJobType::NONE)
        LogManager::LogError(
            "AvatarStat::GetNormalHealing avatarUnit_ jobType is invalid. id : {0}, cardID : {1}", uniqueID(),
            _cardID);
    // The healer's buffed attack serves as its healing power, so an attack buff strengthens
    // healing too.
    return GetJobType() == AIJobType::HEALER ? stat().GetAdjustAtk() : 0;
}

int AvatarUnit::GetCriticalHealing() const
{
    if (aiAtkInfo() == nullptr)
        return 0;
    if (GetJobType() == AIJobType::NONE)
        LogManager::LogError(
            "AvatarStat::GetNormalHealing avatarUnit_ jobType is invalid. id : {0}, cardID : {1}", uniqueID(),
            _cardID);
    return GetJobType() == AIJobType::HEALER ? stat().GetAdjustCritical() : 0;
}

bool AvatarUnit::IsAvoid() const
{
    // The comparison is strict, so with rolls starting at 0 a chance of 0 never succeeds. Each
    // call rolls again, so a caller that needs one consistent answer must keep the result.
    return engine::Random::Range(0, 100) < stat().GetAdjustAvoid();
}

bool AvatarUnit::IsCritial() const
{
    return engine::Random::Range(0, 100) < stat().GetAdjustCritical();
}

void AvatarUnit::_OnEnterTurnLogic(TurnLogicStateType phase_)
{
    // Buffs are told about the player's turn only, once per round of phases; the other phases just
    // refresh the display.
    if (phase_ == TurnLogicStateType::PLAYER_TURN)
        _unitBuff.EnterPlayerTurn();
    _OnRefresh();
}

void AvatarUnit::_OnDie(bool selfDie_)
{
    _isSelfDie = selfDie_;
    // Reserved steps are dropped before the change, or a dying unit could go on to its pending
    // move or attack.
    _reservationStateStack.clear();
    ChangeState(AvatarUnitStateType::DIE);
}

void AvatarUnit::_OnDamage(FomulaData* fomulaData_)
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    // Once the result is decided, or without a running game, hits change neither health nor state.
    if (logic == nullptr || logic->IsResultGame())
        return;
    if (fomulaData_ == nullptr)
    {
        LogManager::LogError("AvatarUnit::_OnDamage fomulaData is null.");
        return;
    }
    AvatarAbstract* caster = fomulaData_->casterAvatarData.avatar;
    AvatarAbstract* target = fomulaData_->targetAvatarData.avatar;
    if (caster == nullptr)
    {
        LogManager::LogError("AvatarUnit::_OnDamage casterAvatar is null.");
        return;
    }
    if (target == nullptr)
    {
        LogManager::LogError("AvatarUnit::_OnDamage targetAvatar is null.");
        return;
    }
    int damage = 0;
    int healing = 0;
    bool avoided = false;
    bool critical = false;
    // Health is already updated when the reactions below run, so a state entered there sees the
    // new value.
    stat().Damage(fomulaData_, damage, healing, avoided, critical);

    IBattleScreen& screen = GameManager::instance().screen();
    // Only the unit that was struck reacts, and only to another unit, so passing the same hit to
    // its caster shows no numbers or effects.
    if (target == this && caster != this && caster->IsAvatarUnit())
    {
        if (avoided)
        {
            screen.ShowDamage(damage, *this, DamageFontType::AVOID);
        }
        else if (damage <= 0 && healing > 0)
        {
            ChangeState(AvatarUnitStateType::HEALING);
            screen.ShowDamage(healing, *this, DamageFontType::HEAL);
            if (!IsBase())
                screen.PlayEffect(HEAL_FX_ID, *this);
        }
        else if (damage > 0)
        {
            // The state changes first, and the message, number, effect and sound follow whether or
            // not the change was accepted.
            ChangeState(AvatarUnitStateType::DAMAGE);
            SystemMessageManager::instance().AddDamageMessage(caster->GetNameID(), GetNameID(), damage);
            screen.ShowDamage(damage, *this, critical ? DamageFontType::CRITICAL : DamageFontType::ATTACK);
            screen.PlayEffect(IsBase() ? BASE_DAMAGE_FX_ID : HIT_FX_ID, *this);
            screen.PlaySound(HIT_SOUND_ID);
        }
    }
    _OnRefresh();
}

} // namespace mf
