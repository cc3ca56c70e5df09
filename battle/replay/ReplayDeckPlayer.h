#pragma once
// The player of a watched replay: owns exactly the replay's deck, each group at its level and in the
// replay's order, and keeps nothing of the battle (no rewards, no records). The cards are made on
// first use, once the tables are loaded.

#include "battle/AllCardsPlayer.h"
#include "formats/BattleReplay.h"

#include <vector>

namespace mf
{

class ReplayDeckPlayer final : public IBattlePlayer
{
public:
    explicit ReplayDeckPlayer(std::vector<formats::ReplayDeckEntry> deck_) : _deck(std::move(deck_)) {}

    const std::vector<CardData*>& GetInventoryCards() const override;
    int GetEquipCardGroupCount() const override { return 0; }
    void ClearGameScenario(int, int) override {}
    void ClearGameWave(int) override {}
    void AddRewardData(GameReward&) override {}
    void SendGameResultLog(GameResultType) override {}
    void TriggerWaveMissionClear() override {}

private:
    std::vector<formats::ReplayDeckEntry> _deck;
    mutable AllCardsPlayer _cards;
    mutable bool _isBuilt = false;
};

} // namespace mf
