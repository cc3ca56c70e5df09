#pragma once
// What a battle needs from the player's side of the game: the card inventory, the missions that record
// results, the reward grant, the backend's result log and the quests. The application connects the
// local user to it (GameManager::SetPlayer).

#include "battle/BattleTypes.h"

#include <vector>

namespace mf
{

class CardData;
class GameReward;

class IBattlePlayer
{
public:
    virtual ~IBattlePlayer() = default;

    // Every card of the inventory, in the inventory's order (all grades of every group).
    virtual const std::vector<CardData*>& GetInventoryCards() const = 0;
    virtual int GetEquipCardGroupCount() const = 0;
    virtual void ClearGameScenario(int chapter_, int stage_) = 0;
    // Keeps the turn number reached when it beats the stored one.
    virtual void ClearGameWave(int turnNumber_) = 0;
    virtual void AddRewardData(GameReward& reward_) = 0;
    virtual void SendGameResultLog(GameResultType resultType_) = 0;
    virtual void TriggerWaveMissionClear() = 0;
};

} // namespace mf
