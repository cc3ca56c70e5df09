#pragma once
// A player with no records behind it who owns every character card of the tables (or the cards of
// chosen groups, each group at its level): what the simulator, the benchmarks and the tests play
// with. Results, rewards and logs go nowhere; a test that wants to see them overrides the hooks.

#include "battle/BattlePlayer.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"

#include <map>
#include <memory>
#include <vector>

namespace mf
{

class AllCardsPlayer : public IBattlePlayer
{
public:
    AllCardsPlayer() = default;
    ~AllCardsPlayer() override;
    AllCardsPlayer(const AllCardsPlayer&) = delete;
    AllCardsPlayer& operator=(const AllCardsPlayer&) = delete;

    // Every character card of the loaded tables, grouped as the inventory groups them, at level 1.
    void Build();
    // Only the cards of these groups (group id to level).
    void Build(const std::map<int, int>& groupLevels_);

    // Puts the inventory's cards in the order of their groups in groupIDs_ (groups not named last),
    // as a player's inventory may hold them.
    void OrderGroups(const std::vector<int>& groupIDs_);

    // The owned group of that id; throws for a group not owned.
    CardGroupData* Group(int groupID_) const { return _groups.at(groupID_).get(); }
    // The owned card of that id, or null.
    CardData* Card(int cardID_) const;

    const std::vector<CardData*>& GetInventoryCards() const override { return _cardList; }
    // The groups whose equip flag is set in the preferences (none without a store).
    int GetEquipCardGroupCount() const override;
    void ClearGameScenario(int, int) override {}
    void ClearGameWave(int) override {}
    void AddRewardData(GameReward&) override {}
    void SendGameResultLog(GameResultType) override {}
    void TriggerWaveMissionClear() override {}

private:
    void _Clear();
    void _Build(const std::map<int, int>* groupLevels_);

    std::vector<std::unique_ptr<CardData>> _cards;
    std::map<int, std::unique_ptr<CardGroupData>> _groups;
    std::vector<CardData*> _cardList;
};

} // namespace mf
