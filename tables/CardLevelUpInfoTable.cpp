/*
 * Indexes the level-up rows by character group, then by grade and level, so that a card's row is
 * found without a scan. _IndexRows files a pointer to each row in its group's CardLevelUp, and the
 * table's GetInfo and GetMaxLevel find the group and ask it. The index owns no rows, so they must
 * stay in place until _OnUnInitialize clears it.
 */
#include "tables/CardLevelUpInfoTable.h"

#include "tables/TableCells.h"
#include "tables/TableLog.h"

#include <algorithm>

namespace mf
{

std::span<const TableColumn> CardLevelUpInfoTableInfo::Columns()
{
    using I = CardLevelUpInfoTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),       MakeColumn<&I::_charGroupID>("CharGroupID"),
        MakeColumn<&I::_level>("Level"), MakeColumn<&I::_atk>("Atk"),
        MakeColumn<&I::_hp>("Hp"),       MakeColumn<&I::_critical>("Critical"),
        MakeColumn<&I::_avoid>("Avoid"), MakeColumn<&I::_levelupCount>("LevelupCount"),
        MakeColumn<&I::_grade>("Grade"),
    };
    return columns;
}

void CardLevelUpInfoTable::CardLevelUp::Initialze(int groupID_)
{
    // Must run before AddInfo, which silently drops rows while there is no dictionary.
    _groupID = groupID_;
    _infoDic = std::make_unique<MultiKeyDictionary<int, int, const CardLevelUpInfoTableInfo*>>();
}

void CardLevelUpInfoTable::CardLevelUp::AddInfo(const CardLevelUpInfoTableInfo& info_)
{
    if (!_infoDic)
        return;
    // The first row of a grade and level wins; a later one is logged and left out.
    if (_infoDic->ContainsKey(info_.grade(), info_.level()))
    {
        TableLog::Error("CardLevelUp::AddInfo already have the same key. ID : {0}, charID : {1}, level : {2}",
                        info_.id(), info_.charGroupID(), info_.level());
        return;
    }
    _infoDic->Add(info_.grade(), info_.level(), &info_);
}

const CardLevelUpInfoTableInfo* CardLevelUpInfoTable::CardLevelUp::GetInfo(int grade_, int level_) const
{
    if (!_infoDic)
        return nullptr;
    const CardLevelUpInfoTableInfo* const* found = _infoDic->TryGet(grade_, level_);
    return found != nullptr ? *found : nullptr;
}

int CardLevelUpInfoTable::CardLevelUp::GetMaxLevel() const
{
    // Only grade 1 counts: if it ends at level 10 and grade 2 at 20, the result is 10. Without
    // grade 1 rows it is 0.
    const auto* gradeOne = _infoDic ? _infoDic->Find(1) : nullptr;
    if (gradeOne == nullptr)
        return 0;
    int maxLevel = 0;
    for (const auto& [level, info] : *gradeOne)
        maxLevel = std::max(maxLevel, info->level());
    return maxLevel;
}

void CardLevelUpInfoTable::CardLevelUp::UnInitialze()
{
    if (_infoDic)
        _infoDic->Clear();
    _infoDic.reset();
}

const CardLevelUpInfoTable::Info* CardLevelUpInfoTable::GetInfo(int groupID_, int grade_, int level_) const
{
    const CardLevelUp* group = _cardLevelUpDicByGroup.Find(groupID_);
    return group != nullptr ? group->GetInfo(grade_, level_) : nullptr;
}

int CardLevelUpInfoTable::GetMaxLevel(int groupID_) const
{
    const CardLevelUp* group = _cardLevelUpDicByGroup.Find(groupID_);
    // An unknown group reports level 1, unlike a known group without grade 1 rows, which reports
    // 0.
    return group != nullptr ? group->GetMaxLevel() : 1;
}

void CardLevelUpInfoTable::_IndexRows(std::span<Info> rows_)
{
    for (const Info& row : rows_)
        _AddInfoIfNew(row); // a repeated id is skipped silently
    // This pass covers repeated IDs too: such a row is still found by group, grade and level if
    // that place is free.
    for (const Info& row : rows_)
    {
        CardLevelUp* group = _cardLevelUpDicByGroup.Find(row.charGroupID());
        if (group == nullptr)
        {
            group = &_cardLevelUpDicByGroup.GetOrAdd(row.charGroupID());
            group->Initialze(row.charGroupID());
        }
        group->AddInfo(row);
    }
}

void CardLevelUpInfoTable::_OnUnInitialize()
{
    for (auto& [groupID, group] : _cardLevelUpDicByGroup)
        group.UnInitialze();
    _cardLevelUpDicByGroup.Clear();
}

// The tables are instantiated here, where their rows are read.
template class Table<CardLevelUpInfoTableInfo>;

} // namespace mf
