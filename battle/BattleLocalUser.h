#pragma once
// The local user as a battle sees it: its inventory, missions and reward grant. The backend's result
// log and the quests are connected by their layers; until then a battle reports what it could not send.

#include "battle/BattlePlayer.h"

#include <functional>
#include <vector>

namespace mf
{

class BattleLocalUser final : public IBattlePlayer
{
public:
    const std::vector<CardData*>& GetInventoryCards() const override;
    int GetEquipCardGroupCount() const override;
    void ClearGameScenario(int chapter_, int stage_) override;
    void ClearGameWave(int turnNumber_) override;
    void AddRewardData(GameReward& reward_) override;
    void SendGameResultLog(GameResultType resultType_) override;
    void TriggerWaveMissionClear() override;

    std::function<void(GameResultType)> gameResultLog;
    std::function<void()> waveMissionClear;

private:
    mutable std::vector<CardData*> _cardList;
};

} // namespace mf
