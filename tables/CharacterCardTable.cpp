#include "tables/CharacterCardTable.h"

#include "tables/TableCells.h"
#include "tables/TableLog.h"

namespace mf
{

std::span<const TableColumn> CharacterCardTableInfo::Columns()
{
    using I = CharacterCardTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_groupID>("GroupID"),
        MakeColumn<&I::_resourceID>("ResourceID"),
        MakeColumn<&I::_type>("Type"),
        MakeColumn<&I::_grade>("Grade"),
        MakeColumn<&I::_hp>("Hp"),
        MakeColumn<&I::_atk>("Atk"),
        MakeColumn<&I::_critical>("Critical"),
        MakeColumn<&I::_avoid>("Avoid"),
        MakeColumn<&I::_aiMoveID>("AiMoveID"),
        MakeColumn<&I::_aiAtkID>("AiAtkID"),
        MakeColumn<&I::_skillID>("SkillID"),
        MakeColumn<&I::_nameID>("NameID"),
        MakeColumn<&I::_iconID>("IconID"),
        MakeColumn<&I::_buffID>("BuffID"),
        MakeColumn<&I::_cost>("Cost"),
        MakeColumn<&I::_rareLevel>("RareLevel"),
        MakeColumn<&I::_attackFxID>("AttackFxID"),
    };
    return columns;
}

void CharacterCardTableInfo::SetBaseData(int id_, int groupID_, CharacterCardType characterCardType_, int hp_,
                                         int nameID_)
{
    _id = id_;
    _groupID = groupID_;
    _type = characterCardType_;
    _hp = hp_;
    _nameID = nameID_;
}

const CharacterCardTable::Info* CharacterCardTable::GetInfo(int groupID_, int grade_) const
{
    const Info* const* found = _infoDicByGroupGrade.TryGet(groupID_, grade_);
    return found != nullptr ? *found : nullptr;
}

bool CharacterCardTable::HasGroup(int groupID_) const
{
    return _groupIDSet.Contains(groupID_);
}

void CharacterCardTable::_IndexRows(std::span<Info> rows_)
{
    for (const Info& row : rows_)
    {
        if (!_AddInfoIfNew(row))
        {
            TableLog::Error("CharacterCardTable::LoadComplete already have the same key. ID : {0}", row.id());
            continue;
        }
        if (_groupIDSet.TryAdd(row.groupID(), true))
            _groupIDList.push_back(row.groupID());
    }
    // Rows skipped above still enter the group/grade map when their pair is new.
    for (const Info& row : rows_)
    {
        if (_infoDicByGroupGrade.ContainsKey(row.groupID(), row.grade()))
        {
            TableLog::Error(
                "CharacterCardTable::LoadComplete already have the same key. ID : {0}, groupID : {1}, "
                "grade : {2}",
                row.id(), row.groupID(), row.grade());
            continue;
        }
        _infoDicByGroupGrade.Add(row.groupID(), row.grade(), &row);
    }
}

void CharacterCardTable::_OnUnInitialize()
{
    _groupIDList.clear();
    _groupIDSet.Clear();
    _infoDicByGroupGrade.Clear();
}

// The tables are instantiated here, where their rows are read.
template class Table<CharacterCardTableInfo>;

} // namespace mf
