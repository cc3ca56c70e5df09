#pragma once
// The items a player receives at once (a battle's rewards, a purchase, a coupon, a mail, a quest or an
// ad reward), built from reward-table rows. A card the player already owns arrives as card pieces.

#include "app/StringBuilderBinder.h"
#include "tables/GameEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace mf
{

class RewardTableInfo;

class GameReward
{
public:
    class Data
    {
    public:
        static constexpr int DESCRIPTION_CAPACITY = 32;

        int id = -1;
        ItemType itemType = ItemType::NONE;
        int groupID = -1;
        int resourceID = -1;
        int count = 0;

        void SetData(const RewardTableInfo* rewardInfo_);
        void SetData(ItemType itemType_, int groupID_, int amount_, int resourceID_);
        const std::string& GetItemDescription() const { return _rewardItemDescSBB.bindedString(); }

    private:
        void _SettingDescription();
        void _ConvertOwnedCard();

        StringBuilderBinder _rewardItemDescSBB{DESCRIPTION_CAPACITY};
    };

    void ResetData(const std::optional<std::vector<int>>& rewardIDs_);
    void ResetData(const std::vector<int>& rewardIDs_);
    void ResetData(int rewardID_);
    void ResetData(const RewardTableInfo* rewardInfo_);
    void ResetData(const std::vector<const RewardTableInfo*>* rewardInfos_);
    void AddData(ItemType itemType_, int groupID_, int amount_, int resourceID_);
    void Clear() { _rewardDataList.clear(); }

    const std::vector<Data>& rewardDataList() const { return _rewardDataList; }

private:
    std::vector<Data> _rewardDataList;
};

} // namespace mf
