/*
 * Holds the attack, damage, spawn and die states and the factory that builds every kind of unit
 * state. Each of these four stores the clock on entry, does its main work there, and lets the
 * updates wait for the time to run out. An attack applies its hits on entry, but deaths are
 * decided when the attack or damage time is over, so the motion plays out first. The die state
 * starts the effects and rewards, fades the unit, and calls Death on the way out. Rewards are
 * delayed by routines that run on the game logic's host.
 */
#include "battle/AvatarUnitStates.h"

#include "app/LogManager.h"
#include "app/ObjectPoolManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleClock.h"
#include "battle/BuffManager.h"
#include "battle/CardData.h"
#include "battle/FomulaBridge.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileSearcher.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"

#include <algorithm>

namespace mf
{

namespace
{
// All five effects are started by AvatarUnitStateDie::_EnterState, which picks among them by how
// the unit died and what it was.
constexpr int UNIT_DEATH_FX_ID = 900040;
constexpr int BASE_DEATH_FX_ID = 900060;
constexpr int BASE_HIT_MP_FX_ID = 900100;
constexpr int BASE_ATTACK_DEATH_FX_ID = 900110;
constexpr int KILL_BUFF_FX_ID = 900120;

// The MP a unit earns by striking the base arrives with its effect.
engine::Routine FlyMpRoutine(GameLogicAbstract* logic_, double seconds_)
{
    co_await engine::Seconds(seconds_);
    logic_->AddMp(1.0f);
    GameManager::instance().screen().RefreshGameUI();
}

// The kill buff is cast when its effect reaches the player's buff panel.
engine::Routine FlyKillBuffRoutine(BuffType type_, double seconds_)
{
    co_await engine::Seconds(seconds_);
    const ConstTable* constTable = TableManager::instance().constTable();
    // Without the constant table the buff is still cast and shown, with a value of 0.
    const int value = constTable != nullptr ? constTable->killAddBuffValue() : 0;
    BuffManager::instance().AddUnownedGlobalBuff(type_, value);
    GameManager::instance().screen().ShowAddBuffView(type_, value);
    GameManager::instance().screen().RefreshGameUI();
}
} // namespace

void AvatarUnitStateAttack::_RestoreFomulaData()
{
    for (FomulaData* data : _useFomulaDataList)
        ObjectPoolManager::Restore(data);
    // Cleared after the records go back to the pool, so a second call cannot return the same
    // record twice.
    _useFomulaDataList.clear();
}

void AvatarUnitStateAttack::_EnterState()
{
    AvatarUnit& unit = *masterUnit();
    _enterTime = BattleClock::Now();
    _startTile = unit.currentTile();
    _attackTileList.clear();
    // Records of the previous attack are given back here at the latest, before new ones are taken
    // from the pool.
    _RestoreFomulaData();
    const CardData* card = unit.currentCardData();
    const AIAtkTable* table = TableManager::instance().aiAtkTable();
    const int aiAtkID = card != nullptr && card->cardInfo() != nullptr ? card->cardInfo()->aiAtkID() : -1;
    _aiAtkInfo = table != nullptr ? table->GetInfo(aiAtkID) : nullptr;
    if (_aiAtkInfo == nullptr)
    {
        LogManager::LogError("AvatarUnitStateAttack::_EnterState aiAtkInfo is null. aiAtkID : {0}", aiAtkID);
        // The state is not completed here; with an empty tile list, _UpdateState simply ends it
        // once RUNNING_TIME has passed.
        return;
    }
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    TileSearcher* board = logic != nullptr ? logic->tileSearcher() : nullptr;
    TileCollection* pattern = unit.aiAtkTileCollection();
    // The search is done afresh from the current tile and does not reuse the list of the move
    // state, so it sees the board as it is after the walk.
    if (board != nullptr && pattern != nullptr)
        board->GetAttackTile(pattern, _startTile, &unit, AvatarAttackFlag::NORMAL, _attackTileList);
    if (_attackTileList.empty())
    {
        SetComplete();
        return;
    }
    // Every hit lands now; a tile listed twice is struck twice.
    for (TileView* tile : _attackTileList)
    {
        AvatarUnit* target = tile->avatarOnTile();
        // A tile can be in the pattern's result with nobody on it; it gets no record and no hit.
        if (target == nullptr)
            continue;
        FomulaData* data = ObjectPoolManager::Get<FomulaData>();
        if (data == nullptr)
            continue;
        data->casterAvatarData.avatar = &unit;
        data->targetAvatarData.avatar = target;
        data->casterAttackType = AvatarAttackFlag::NORMAL;
        FomulaBridge::ActionAttack(data);
        _useFomulaDataList.push_back(data);
    }
}

void AvatarUnitStateAttack::_UpdateState()
{
    if (BattleClock::Now() - _enterTime <= RUNNING_TIME)
        return;
    SetComplete();
    AvatarUnit& unit = *masterUnit();
    if (unit.stat().hp <= 0)
        unit.Die(false);
    // Looks at who stands on the struck tiles now, at the end of the attack, not at entry. One
    // tile with a base on it is enough, and the attacker then dies by its own strike, which the
    // die state rewards differently.
    const bool struckBase =
        std::any_of(_attackTileList.begin(), _attackTileList.end(),
                    [](const TileView* tile_)
                    { return tile_->avatarOnTile() != nullptr && tile_->avatarOnTile()->IsBase(); });
    if (struckBase)
        unit.Die(true);
}

void AvatarUnitStateDamage::_EnterState()
{
    _enterTime = BattleClock::Now();
    GameManager::instance().screen().ShakeScreen();
}

void AvatarUnitStateDamage::_UpdateState()
{
    if (BattleClock::Now() - _enterTime <= RUNNING_TIME)
        return;
    SetComplete();
    // Checked only after the reaction has run its time, so a unit brought to 0 hp still shows the
    // hit before it dies.
    if (masterUnit()->stat().hp <= 0)
        masterUnit()->Die(false);
}

void AvatarUnitStateSpawn::_EnterState()
{
    _enterTime = BattleClock::Now();
    AvatarUnit* unit = masterUnit();
    if (unit == nullptr)
    {
        SetComplete();
        return;
    }
    GameManager::instance().screen().PlayEffect(SPAWN_FX_ID, *unit);
    // The spawn lasts as long as its effect plays; without the effect row, a fixed fade.
    const FxTable* fxTable = TableManager::instance().fxTable();
    const FxTableInfo* fx = fxTable != nullptr ? fxTable->GetInfo(SPAWN_FX_ID) : nullptr;
    _duration = fx != nullptr ? fx->duration() : ALPHA_RUNNING_TIME;
    unit->SetAlpha(0.0f);
}

void AvatarUnitStateSpawn::_UpdateState()
{
    const double elapsed = BattleClock::Now() - _enterTime;
    // Fully visible after half a second: 0.25 seconds in, alpha is 0.5. The state itself goes on
    // until _duration is over.
    masterUnit()->SetAlpha(std::min(1.0f, static_cast<float>(2.0 * elapsed)));
    if (elapsed > _duration)
        SetComplete();
}

void AvatarUnitStateSpawn::_ExitState()
{
    // Covers a spawn that ends before the fade does: at a duration of 0.3 the alpha would
    // otherwise stay near 0.6.
    if (AvatarUnit* unit = masterUnit())
        unit->SetAlpha(1.0f);
}

void AvatarUnitStateDie::_EnterState()
{
    _enterTime = BattleClock::Now();
    AvatarUnit* unit = masterUnit();
    if (unit == nullptr)
    {
        SetComplete();
        return;
    }
    GameManager& game = GameManager::instance();
    IBattleScreen& screen = game.screen();
    GameLogicAbstract* logic = game.gameLogic();
    if (unit->isSelfDie())
    {
        screen.PlayEffect(BASE_ATTACK_DEATH_FX_ID, *unit);
        // Only a player unit earns MP, and only below the maximum; at full MP neither the effect
        // nor the routine starts.
        if (!unit->IsMonster() && logic != nullptr && logic->currentMp() < logic->maxMp())
        {
            screen.LaunchEffect(BASE_HIT_MP_FX_ID, *unit, BattleFxTarget::MP, BuffType::NONE, FX_FLIGHT_TIME);
            // Effect and routine get the same flight time, so the MP is added as the effect lands.
            // The routine runs on the logic's host and does not need this state to stay current.
            logic->routineHost().StartRoutine(FlyMpRoutine(logic, FX_FLIGHT_TIME));
        }
        return;
    }
    if (unit->IsBase())
    {
        screen.PlayEffect(BASE_DEATH_FX_ID, *unit);
        return;
    }
    screen.PlayEffect(UNIT_DEATH_FX_ID, *unit);
    // From here on there is only the kill buff, which is limited to monsters in scenario mode.
    if (logic == nullptr || logic->modeType() != GameModeType::SCENARIO || !unit->IsMonster())
        return;
    _tempAddBuffList.clear();
    for (BuffType type : {BuffType::BUFF_ATK, BuffType::BUFF_AVOID, BuffType::BUFF_CRITICALL})
    {
        // The limit is exclusive: a value of 99 keeps the type in the draw, 100 takes it out. With
        // all three out, no buff is cast.
        if (unit->unitBuff().GetActiveBuffValue(type) < 100)
            _tempAddBuffList.push_back(type);
    }
    if (_tempAddBuffList.empty())
        return;
    const BuffType type = _tempAddBuffList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_tempAddBuffList.size())))];
    screen.LaunchEffect(KILL_BUFF_FX_ID, *unit, BattleFxTarget::KILL_BUFF, type, FX_FLIGHT_TIME);
    // The type is drawn once and handed to both calls, so the buff that is cast matches the effect
    // in flight.
    logic->routineHost().StartRoutine(FlyKillBuffRoutine(type, FX_FLIGHT_TIME));
}

void AvatarUnitStateDie::_UpdateState()
{
    const double elapsed = BattleClock::Now() - _enterTime;
    // The fade reaches zero after half a second: 0.25 seconds in, alpha is 0.5. The clamp holds it
    // at zero until RUNNING_TIME is over.
    masterUnit()->SetAlpha(std::max(0.0f, static_cast<float>(1.0 - 2.0 * elapsed)));
    if (elapsed > RUNNING_TIME)
        SetComplete();
}

// Death is tied to leaving the state, not to the timer, so whatever ends the die state also
// finishes the unit.
void AvatarUnitStateDie::_ExitState()
{
    masterUnit()->Death();
}

// Builds one state and hands its ownership to the caller. An unknown type is logged and gives
// null, so a new enum value needs its own case here before a unit can enter it.
std::unique_ptr<AvatarUnitStateAbstract>
AvatarUnitStateFactory::CreateStateInstance(AvatarUnit* unit_, AvatarUnitStateType type_)
{
    std::unique_ptr<AvatarUnitStateAbstract> state;
    switch (type_)
    {
    case AvatarUnitStateType::IDLE:
        state = std::make_unique<AvatarUnitStateIdle>();
        break;
    case AvatarUnitStateType::MOVE:
        state = std::make_unique<AvatarUnitStateMove>();
        break;
    case AvatarUnitStateType::BONUS_MOVE:
        state = std::make_unique<AvatarUnitStateBonusMove>();
        break;
    case AvatarUnitStateType::ATTACK:
        state = std::make_unique<AvatarUnitStateAttack>();
        break;
    case AvatarUnitStateType::DAMAGE:
        state = std::make_unique<AvatarUnitStateDamage>();
        break;
    case AvatarUnitStateType::SKILL:
        state = std::make_unique<AvatarUnitStateSkill>();
        break;
    case AvatarUnitStateType::SPAWN:
        state = std::make_unique<AvatarUnitStateSpawn>();
        break;
    case AvatarUnitStateType::DIE:
        state = std::make_unique<AvatarUnitStateDie>();
        break;
    case AvatarUnitStateType::HEALING:
        state = std::make_unique<AvatarUnitStateHealing>();
        break;
    default:
        LogManager::LogError("AvatarUnit::CreateStateInstance stateInstance is null. stateType : {0}", type_);
        return nullptr;
    }
    // Setup comes first, so that _Initialize can already count on the unit and type.
    state->Setup(unit_, type_);
    state->_Initialize();
    return state;
}

} // namespace mf
