/*
 * Row types for rewards, random boxes and shop items, with a table for each. Reward and shop rows
 * are plain data behind getters. A random box row also keeps a second view of its data: a list of
 * pointers to those of its ten arrays that are present, which is empty until Initialize has run.
 * Its table looks after that step and its undoing.
 */
#pragma once
// What the player can receive (rewards), weighted draws of rewards (random boxes) and the shop.

#include "tables/ArrayCells.h"
#include "tables/GameEnums.h"
#include "tables/Table.h"

#include <array>
#include <climits>
#include <vector>

namespace mf
{

class RewardTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int content() const { return _content; }
    ItemType itemType() const { return _itemType; }
    int groupID() const { return _groupID; }
    int resourceID() const { return _resourceID; }
    int count() const { return _count; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _content = -1;
    ItemType _itemType = ItemType::NONE;
    int _groupID = -1;
    int _resourceID = -1;
    int _count = 0;
};

class RewardTable final : public Table<RewardTableInfo>
{
protected:
    void _IndexRows(std::span<Info> rows_) override;
};

class RandomBoxTableInfo : public ITableInfo
{
public:
    static constexpr int VALUE_COUNT = 10;
    // Positions inside one entry: [30, 1001] means a chance of 30 and reward 1001. Initialize
    // checks only that an entry is present, not that it has both numbers.
    static constexpr int CHANCE_INDEX = 0;
    static constexpr int REWARD_INDEX = 1;

    int GetID() const override { return _id; }
    int id() const { return _id; }
    // The entries present, Value1 to Value10, each [chance in percent, reward id].
    const std::vector<const std::vector<int>*>& valuesList() const { return _valuesList; }

    // Call this after the value columns are filled and before valuesList() is read; later changes
    // to which values are present need another call.
    void Initialize();
    // Drops only the pointers; the arrays themselves stay in the row.
    void UnInitialize() { _valuesList.clear(); }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    // The size must match the number of ValueN columns listed in Columns().
    std::array<std::optional<std::vector<int>>, VALUE_COUNT> _values;
    // Points into _values of this same object and owns nothing. A copied row would carry pointers
    // to the arrays of the row it was copied from, so it needs its own Initialize.
    std::vector<const std::vector<int>*> _valuesList;
};

class RandomBoxTable final : public Table<RandomBoxTableInfo>
{
protected:
    void _IndexRows(std::span<Info> rows_) override;
    void _OnUnInitialize() override;

private:
    // Borrowed pointers to the rows handed to _IndexRows, kept until _OnUnInitialize.
    std::vector<Info*> _initializedRows;
};

class ShopTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int titleID() const { return _titleID; }
    int descriptionID() const { return _descriptionID; }
    ShopCategoryType categoryType() const { return _categoryType; }
    int resourceID() const { return _resourceID; }
    PriceType priceType() const { return _priceType; }
    int priceValue() const { return _priceValue; }
    int randomBoxID() const { return _randomBoxID; }
    const std::optional<std::vector<int>>& rewardIDs() const { return _rewardIDs; }
    ShopBuyCountType buyCountType() const { return _buyCountType; }
    int GetRewardIDsLength() const { return ArrayLength(_rewardIDs); }
    int GetRewardID(int index_) const { return ArrayElement(_rewardIDs, index_); }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _titleID = -1;
    int _descriptionID = -1;
    ShopCategoryType _categoryType = ShopCategoryType::NONE;
    int _resourceID = -1;
    PriceType _priceType = PriceType::NONE;
    // A row that is given no price reads as the largest int rather than as free. Adding to this
    // value would overflow.
    int _priceValue = INT_MAX;
    int _randomBoxID = -1;
    std::optional<std::vector<int>> _rewardIDs;
    ShopBuyCountType _buyCountType = ShopBuyCountType::NONE;
};

class ShopTable final : public Table<ShopTableInfo>
{
protected:
    void _IndexRows(std::span<Info> rows_) override;
};

} // namespace mf
