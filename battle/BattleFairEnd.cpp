/*
 * Detects a battle that has stopped changing and plays the ending chosen for it. OnTurnEnd
 * compares a snapshot of base HP and living unit IDs with the one from the turn before, counts
 * quiet turns in a row and picks a step. Play is static and receives only that step, so it works
 * on the managers' current state and not on the counters. Reset has to run between battles, or the
 * first comparison would use the units of the last one.
 */
#include "battle/BattleFairEnd.h"

#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleScreen.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"
#include "engine/routine/Waits.h"
#include "tables/StringTable.h"
#include "tables/WorldMapTables.h"

#include <algorithm>
#include <vector>

namespace mf
{

void BattleFairEnd::Reset()
{
    // With no snapshot marked as held, the next turn examined can only count as zero quiet turns.
    _hasSnapshot = false;
    _snapshot = {};
    _quietTurns = 0;
}

BattleFairEnd::Snapshot BattleFairEnd::_Take()
{
    const AvatarManager& units = AvatarManager::instance();
    Snapshot snapshot;
    // A missing base reads as 0 HP, so it compares as unchanged while it stays missing.
    snapshot.playerBaseHp = units.playerBaseUnit() != nullptr ? units.playerBaseUnit()->stat().hp : 0;
    snapshot.monsterBaseHp = units.monsterBaseUnit() != nullptr ? units.monsterBaseUnit()->stat().hp : 0;
    // Dead units still listed by the manager are left out, so a death shows in the very next
    // snapshot.
    for (const auto* list : {&units.playerActiveUnitList(), &units.monsterActiveUnitList()})
        for (const AvatarUnit* unit : *list)
            if (!unit->isDeath())
                snapshot.unitIDs.insert(unit->uniqueID());
    return snapshot;
}

bool BattleFairEnd::_IsQuiet(const Snapshot& before_, const Snapshot& now_)
{
    // Healing and new arrivals leave a turn quiet. With units 3 and 7 before, 3, 7 and 9 now is
    // quiet, but 3 and 9 is not. std::includes needs sorted ranges, which std::set provides.
    return now_.playerBaseHp >= before_.playerBaseHp && now_.monsterBaseHp >= before_.monsterBaseHp &&
           std::includes(now_.unitIDs.begin(), now_.unitIDs.end(), before_.unitIDs.begin(),
                         before_.unitIDs.end());
}

bool BattleFairEnd::_AreSpawnersHeld(const GameLogicAbstract& logic_)
{
    const TileSearcher* board = logic_.tileSearcher();
    // std::all_of is true for an empty range, so a board without enemy spawners would otherwise
    // count as held.
    if (board == nullptr || board->enemySpawnTileList().empty())
        return false;
    const auto allHeld = [](const std::vector<TileView*>& tiles_, bool keepersOnly_)
    {
        return std::all_of(tiles_.begin(), tiles_.end(),
                           [keepersOnly_](const TileView* tile_) {
                               return tile_->avatarOnTile() != nullptr &&
                                      !(keepersOnly_ && tile_->avatarOnTile()->IsMonster());
                           });
    };
    return allHeld(board->enemySpawnTileList(), true);
}

bool BattleFairEnd::_IsBoardFull(const GameLogicAbstract& logic_)
{
    const TileSearcher* board = logic_.tileSearcher();
    if (board == nullptr)
        return false;
    // Either side's unit fills a tile here, unlike the check above, and one free spawner is enough
    // to answer false.
    for (const auto* tiles : {&board->enemySpawnTileList(), &board->playerSpawnTileList()})
        for (const TileView* tile : *tiles)
            if (tile->avatarOnTile() == nullptr)
                return false;
    return true;
}

BattleFairEnd::Step BattleFairEnd::OnTurnEnd(const GameLogicAbstract& logic_, int turnNumber_)
{
    // The ranking battle's waves never end; a scenario's last arrives in the respawn of turn TotalWave.
    const WorldMapTableInfo* stage = logic_.worldMapInfo();
    const bool isRanking = logic_.modeType() == GameModeType::RANKING_BATTLE;
    // Earlier scenario turns return before any snapshot is taken. With totalWave 5, turn 5 takes
    // the first one and counts 0, a quiet turn 6 counts 1, and a quiet turn 7 counts 2 and
    // withdraws.
    if (stage == nullptr || (!isRanking && turnNumber_ < stage->totalWave()))
        return Step::NONE;
    if (!isRanking && AvatarManager::instance().monsterActiveUnitList().empty())
        return Step::MARCH;
    Snapshot now = _Take();
    // The comparison must come before _snapshot is overwritten. One turn with a loss puts the
    // count back to 0.
    _quietTurns = _hasSnapshot && _IsQuiet(_snapshot, now) ? _quietTurns + 1 : 0;
    _snapshot = std::move(now);
    _hasSnapshot = true;
    if (_quietTurns < QUIET_TURNS_TO_WITHDRAW)
        return Step::NONE;
    if (!isRanking)
        return Step::WITHDRAW;
    if (_AreSpawnersHeld(logic_))
        return Step::FLOOD;
    // The Murk on the board make way for the stronger waves behind them.
    return _IsBoardFull(logic_) ? Step::WITHDRAW : Step::NONE;
}

engine::Routine BattleFairEnd::Play(Step step_)
{
    GameManager& game = GameManager::instance();
    IBattleScreen& screen = game.screen();
    if (step_ == Step::FLOOD)
    {
        screen.ShowGameMessage(StringTable::Get(FLOOD_STRING_ID), MESSAGE_TIME, GameMessageBgColorType::RED);
        co_await engine::Seconds(MARCH_TIME);
        AvatarUnit* lighthouse = AvatarManager::instance().playerBaseUnit();
        // The battle may have ended during the wait, so its state is read again before the
        // lighthouse falls.
        if (lighthouse == nullptr || lighthouse->isDeath() || game.gameLogic() == nullptr ||
            game.gameLogic()->IsResultGame())
            co_return;
        lighthouse->stat().hp = 0;
        lighthouse->Die(false);
        co_return;
    }
    if (step_ == Step::WITHDRAW)
    {
        screen.ShowGameMessage(StringTable::Get(WITHDRAW_STRING_ID), MESSAGE_TIME,
                               GameMessageBgColorType::BLUE);
        std::vector<AvatarUnit*> murk;
        // The loop runs over a separate list, so Die may change the manager's lists without
        // upsetting the iteration.
        AvatarManager::instance().GetActiveUnitList(false, false, murk);
        // They leave as a unit that struck a base does: no kill, no kill buff.
        for (AvatarUnit* unit : murk)
        {
            screen.PlayEffect(WITHDRAW_FX_ID, *unit);
            unit->Die(true);
        }
        co_await engine::Seconds(WITHDRAW_TIME);
    }
    // A march gets here at once, a withdrawal after its wait. The ranking battle then resumes its
    // turns, while a scenario goes on to the nest.
    if (game.gameLogic() == nullptr || game.gameLogic()->IsResultGame())
        co_return;
    if (game.gameLogic()->modeType() == GameModeType::RANKING_BATTLE)
    {
        // The tide goes on: the next turn begins.
        if (TurnLogic* turns = game.gameLogic()->turnLogic())
            turns->ResumeAfterFairEnd();
        co_return;
    }
    screen.ShowGameMessage(StringTable::Get(MARCH_STRING_ID), MESSAGE_TIME, GameMessageBgColorType::BLUE);
    AvatarUnit* nest = AvatarManager::instance().monsterBaseUnit();
    if (nest == nullptr)
        co_return;
    screen.PlayEffect(MARCH_FX_ID, *nest);
    co_await engine::Seconds(MARCH_TIME);
    if (nest->isDeath() || game.gameLogic() == nullptr || game.gameLogic()->IsResultGame())
        co_return;
    // The nest's lost HP pays the player's gems, so it loses all it has left.
    screen.ShowDamage(std::max(0, nest->stat().hp), *nest, DamageFontType::ATTACK);
    // Cleared only after ShowDamage has read it: a nest with 40 HP left shows 40 and then drops to
    // 0.
    nest->stat().hp = 0;
    nest->Die(false);
}

} // namespace mf
