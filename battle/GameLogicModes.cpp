/*
 * Carries both modes from preparation into play and settles their results. The prepare hook asks
 * for START, and the start hook shows the battle layers and asks for IN_GAME, so each state leads
 * on to the next from inside its own hook. At the result, the scenario builds a reward, gives it
 * to the player and stores it in the base class, while the ranking battle reports the turn number
 * it reached. The result layer is shown after that data is in place.
 */
#include "battle/GameLogicModes.h"

#include "app/LogManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattlePlayer.h"
#include "battle/GameManager.h"
#include "battle/GameReward.h"
#include "battle/TurnLogic.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

namespace mf
{

void GameLogicScenario::_OnEnterPrepareState()
{
    if (currentStateType() != GameLogicStateType::START)
        ChangeState(GameLogicStateType::START);
}

void GameLogicScenario::_OnEnterStartState()
{
    // On stage 1 of chapter 1, a true return from OpenTutorialPopup means its callback makes the
    // move to IN_GAME later. A false return falls through to the direct change below, so the
    // battle still starts.
    _ShowBattleLayers();
    const WorldMapTableInfo* stage = worldMapInfo();
    // The first stage holds here until its tutorial is closed.
    if (stage != nullptr && stage->chapter() == 1 && stage->stage() == 1 &&
        GameManager::instance().screen().OpenTutorialPopup([this]()
                                                           { ChangeState(GameLogicStateType::IN_GAME); }))
        return;
    ChangeState(GameLogicStateType::IN_GAME);
}

void GameLogicScenario::_OnEnterResultState()
{
    const WorldMapTableInfo* stage = worldMapInfo();
    IBattlePlayer* player = GameManager::instance().player();
    // Stays null when there is no stage or the result is neither WIN nor LOSE; no reward is built
    // then.
    const std::optional<std::vector<int>>* rewardIDs = nullptr;
    if (stage != nullptr)
    {
        if (resultType() == GameResultType::LOSE)
        {
            rewardIDs = &stage->loseRewardIDs();
        }
        else if (resultType() == GameResultType::WIN)
        {
            // Only a win marks the stage as cleared; a loss just selects the other id list.
            if (player != nullptr)
                player->ClearGameScenario(stage->chapter(), stage->stage());
            rewardIDs = &stage->winRewardIDs();
        }
    }
    // With no ids for this result, no GameReward is made at all, so the gems below are not added
    // either.
    if (rewardIDs != nullptr && rewardIDs->has_value() && !(*rewardIDs)->empty())
    {
        auto reward = std::make_unique<GameReward>();
        reward->ResetData(*rewardIDs);
        // Gems for the damage done to the monsters' base, whatever the result.
        const AvatarUnit* monsterBase = AvatarManager::instance().monsterBaseUnit();
        // A base with maxHp 500 and hp 120 left yields 380 gems; a missing base unit counts as no
        // damage.
        const int damage = monsterBase != nullptr ? monsterBase->stat().maxHp - monsterBase->stat().hp : 0;
        const ConstTable* constTable = TableManager::instance().constTable();
        if (damage > 0)
            reward->AddData(ItemType::GEM, -1, damage,
                            constTable != nullptr ? constTable->gemResourceID() : -1);
        // The player must receive the reward before SetReward, because the move there leaves this
        // pointer null.
        if (player != nullptr)
            player->AddRewardData(*reward);
        else
            LogManager::LogError("GameLogicScenario::_OnEnterResultState player is null.");
        SetReward(std::move(reward));
    }
    GameManager::instance().screen().ShowResultLayer();
    if (player != nullptr)
        player->SendGameResultLog(resultType());
}

void GameLogicRankingBattle::_OnEnterPrepareState()
{
    if (currentStateType() != GameLogicStateType::START)
        ChangeState(GameLogicStateType::START);
}

void GameLogicRankingBattle::_OnEnterStartState()
{
    _ShowBattleLayers();
    ChangeState(GameLogicStateType::IN_GAME);
}

void GameLogicRankingBattle::_OnEnterResultState()
{
    IBattlePlayer* player = GameManager::instance().player();
    // The turn number is reported for a win or a loss alike, and before the result layer appears.
    if ((resultType() == GameResultType::WIN || resultType() == GameResultType::LOSE) && player != nullptr &&
        turnLogic() != nullptr)
        player->ClearGameWave(turnLogic()->turnNumber());
    GameManager::instance().screen().ShowResultLayer();
    if (player != nullptr)
        player->TriggerWaveMissionClear();
}

} // namespace mf
