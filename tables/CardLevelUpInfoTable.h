#pragma once
// Per group, grade and level: the stats added to a card and the pieces needed for the next level.

#include "tables/MultiKeyDictionary.h"
#include "tables/Table.h"

#include <memory>

namespace mf
{

class CardLevelUpInfoTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int charGroupID() const { return _charGroupID; }
    int level() const { return _level; }
    int atk() const { return _atk; }
    int hp() const { return _hp; }
    int critical() const { return _critical; }
    int avoid() const { return _avoid; }
    int levelupCount() const { return _levelupCount; }
    int grade() const { return _grade; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _charGroupID = -1;
    int _level = 0;
    int _atk = 0;
    int _hp = 0;
    int _critical = 0;
    int _avoid = 0;
    int _levelupCount = 0;
    int _grade = 0;
};

class CardLevelUpInfoTable final : public Table<CardLevelUpInfoTableInfo>
{
public:
    // The level-up rows of one group, by (grade, level).
    class CardLevelUp
    {
    public:
        void Initialze(int groupID_);
        void AddInfo(const CardLevelUpInfoTableInfo& info_);
        const CardLevelUpInfoTableInfo* GetInfo(int grade_, int level_) const;
        int GetMaxLevel() const;
        void UnInitialze();
        int groupID() const { return _groupID; }

    private:
        int _groupID = -1;
        std::unique_ptr<MultiKeyDictionary<int, int, const CardLevelUpInfoTableInfo*>> _infoDic;
    };

    using Table::GetInfo;
    const Info* GetInfo(int groupID_, int grade_, int level_) const;
    // 1 for a group without rows; 0 when it has no grade-1 rows; else the largest grade-1 level.
    int GetMaxLevel(int groupID_) const;
    const CardLevelUp* GetCardLevelUp(int groupID_) const { return _cardLevelUpDicByGroup.Find(groupID_); }

protected:
    void _IndexRows(std::span<Info> rows_) override;
    void _OnUnInitialize() override;

private:
    OrderedMap<int, CardLevelUp> _cardLevelUpDicByGroup;
};

} // namespace mf
