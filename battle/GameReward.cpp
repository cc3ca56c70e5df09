/*
 * Turns reward ids, table rows or plain values into a list of entries ready to display and hand
 * out. The ResetData overloads narrow down step by step, from an optional list to a list, an id
 * and finally a row, which becomes one entry. AddData makes an entry without a table row. Both
 * ways end in Data, which writes the description first and then swaps an owned card for pieces.
 */
#include "battle/GameReward.h"

#include "app/LogManager.h"
#include "battle/CardGroupData.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "user/ItemTypeUtil.h"
#include "user/UserManager.h"

namespace mf
{

void GameReward::Data::SetData(const RewardTableInfo* rewardInfo_)
{
    // A null row leaves the entry's fields as they were.
    if (rewardInfo_ == nullptr)
    {
        LogManager::LogError("GameReward::SetData rewardInfo is null.");
        return;
    }
    id = rewardInfo_->id();
    itemType = rewardInfo_->itemType();
    groupID = rewardInfo_->groupID();
    resourceID = rewardInfo_->resourceID();
    count = rewardInfo_->count();
    // The description must be written before the conversion, which changes both the type and the
    // count. An owned card with count 1 and an exchange count of 10 still reads " X 1", but holds
    // 10 pieces.
    _SettingDescription();
    _ConvertOwnedCard();
}

void GameReward::Data::SetData(ItemType itemType_, int groupID_, int amount_, int resourceID_)
{
    // -1 marks an entry that comes from no reward row.
    id = -1;
    itemType = itemType_;
    groupID = groupID_;
    resourceID = resourceID_;
    count = amount_;
    _SettingDescription();
    _ConvertOwnedCard();
}

void GameReward::Data::_SettingDescription()
{
    // The builder only appends below, so text from an earlier SetData has to go first. If the
    // card's row is missing, the name is left out and the item name and count remain.
    _rewardItemDescSBB.Clear();
    if (itemType == ItemType::CARD || itemType == ItemType::CARD_PIECE)
    {
        const CharacterCardTable* cards = TableManager::instance().characterCardTable();
        if (const CharacterCardTableInfo* row = cards != nullptr ? cards->GetInfo(groupID, 1) : nullptr)
            _rewardItemDescSBB.Append(StringTable::Get(row->nameID())).Append(" ");
    }
    _rewardItemDescSBB.Append(ItemTypeUtil::GetItemName(itemType)).Append(" X ").Append(count);
}

// The description keeps naming the card: the player sees what was won, then receives pieces.
void GameReward::Data::_ConvertOwnedCard()
{
    if (itemType != ItemType::CARD)
        return;
    // A missing user, inventory or group counts as not owned, and the entry stays a card.
    const UserLocal* user = UserManager::instance().localUser();
    const CardGroupData* group = user != nullptr && user->cardInventory() != nullptr
                                     ? user->cardInventory()->GetCardGroup(groupID)
                                     : nullptr;
    if (group == nullptr || !group->isOwned())
        return;
    const ConstTable* constants = TableManager::instance().constTable();
    itemType = ItemType::CARD_PIECE;
    // The row's own count is overwritten by the exchange constant, or by INVALID_VALUE without the
    // table.
    count = constants != nullptr ? constants->exchangeCardToPieceCount() : ConstTable::INVALID_VALUE;
}

// Adds to the list, as the other overloads do; entries already there stay until Clear() is called.
void GameReward::ResetData(const std::optional<std::vector<int>>& rewardIDs_)
{
    if (!rewardIDs_)
    {
        LogManager::LogError("UIItemView::ResetData rewardIDs_ is null.");
        return;
    }
    ResetData(*rewardIDs_);
}

void GameReward::ResetData(const std::vector<int>& rewardIDs_)
{
    // An id without a row is logged and skipped, and the ids after it are still added.
    for (int id : rewardIDs_)
        ResetData(id);
}

void GameReward::ResetData(int rewardID_)
{
    const RewardTable* table = TableManager::instance().rewardTable();
    const RewardTableInfo* info = table != nullptr ? table->GetInfo(rewardID_) : nullptr;
    if (info == nullptr)
    {
        LogManager::LogError("UIItemView::ResetData rewardInfo is null. ID : {0}", rewardID_);
        return;
    }
    ResetData(info);
}

void GameReward::ResetData(const RewardTableInfo* rewardInfo_)
{
    if (rewardInfo_ == nullptr)
    {
        LogManager::LogError("UIItemView::ResetData rewardInfo is null.");
        return;
    }
    // The null check comes before this, so a bad row leaves no blank entry in the list.
    Data& data = _rewardDataList.emplace_back();
    data.SetData(rewardInfo_);
}

void GameReward::ResetData(const std::vector<const RewardTableInfo*>* rewardInfos_)
{
    if (rewardInfos_ == nullptr)
    {
        LogManager::LogError("UIItemView::ResetData rewardInfos_ is null.");
        return;
    }
    for (const RewardTableInfo* info : *rewardInfos_)
        ResetData(info);
}

void GameReward::AddData(ItemType itemType_, int groupID_, int amount_, int resourceID_)
{
    // The caller's values are used as given. The scenario's gems come this way, with -1 as the
    // group since no card is involved.
    Data& data = _rewardDataList.emplace_back();
    data.SetData(itemType_, groupID_, amount_, resourceID_);
}

} // namespace mf
