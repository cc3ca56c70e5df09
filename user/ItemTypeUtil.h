#pragma once
// Display names of the kinds of things a reward gives; and one reward of the coupon reward chart.

#include "tables/GameEnums.h"

#include <string>

namespace mf
{

class ItemTypeUtil
{
public:
    // The name from the string table; "" (logged) for a type without one.
    static std::string GetItemName(ItemType itemType_);
};

class RewardData
{
public:
    RewardData(int rewardID_, int couponID_, std::string text_)
        : rewardID(rewardID_), couponID(couponID_), text(std::move(text_))
    {
    }

    int rewardID = -1;
    int couponID = -1;
    std::string text;
};

} // namespace mf
