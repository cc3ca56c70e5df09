/*
 * Lists the columns of buff, skill and status-effect rows and holds the few row methods that are
 * not inline. Only buffs get their own indexing, where the first row with an id is kept; the other
 * two tables use what Table provides. The array helpers pass the optional straight to ArrayLength
 * and ArrayElement, so null arrays and indexes out of range are dealt with there and not here.
 */
#include "tables/SkillTables.h"

#include "tables/TableCells.h"

namespace mf
{

std::span<const TableColumn> BuffTableInfo::Columns()
{
    using I = BuffTableInfo;
    // The strings have to match the table's column names, while the order of the entries need not
    // follow the order of the fields.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_type>("Type"),
        MakeColumn<&I::_resourceID>("ResourceID"),
        MakeColumn<&I::_coolTimeTurn>("CoolTimeTurn"),
        MakeColumn<&I::_value>("Value"),
        MakeColumn<&I::_durationTurn>("DurationTurn"),
        MakeColumn<&I::_nameID>("NameID"),
    };
    return columns;
}

void BuffTableInfo::SetData(BuffType type_, int value_)
{
    // Only the type and value change. On a freshly built row the id stays -1 and both turn counts
    // stay 0, so such a row cannot be told from another by its id.
    _type = type_;
    _value = value_;
}

void BuffTable::_IndexRows(std::span<Info> rows_)
{
    // Rows go in front to back, which is what makes the earlier of two equal ids the one that is
    // kept.
    for (const Info& row : rows_)
        _AddInfoIfNew(row); // first row wins, silently
}

std::span<const TableColumn> SkillTableInfo::Columns()
{
    using I = SkillTableInfo;
    // A field added to the row keeps its default value unless it is also listed here.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_skillType>("SkillType"),
        MakeColumn<&I::_nameTextID>("NameTextID"),
        MakeColumn<&I::_descriptionTextID>("DescriptionTextID"),
        MakeColumn<&I::_statusEffectID>("StatusEffectID"),
        MakeColumn<&I::_removeStatusEffectID>("RemoveStatusEffectID"),
        MakeColumn<&I::_damage>("Damage"),
        MakeColumn<&I::_damageType>("DamageType"),
        MakeColumn<&I::_triggerType>("TriggerType"),
        MakeColumn<&I::_targetingType>("TargetingType"),
        MakeColumn<&I::_applyUnitType>("ApplyUnitType"),
        MakeColumn<&I::_soundResourceID>("SoundResourceID"),
        MakeColumn<&I::_effectResourceID>("EffectResourceID"),
        MakeColumn<&I::_rangeSearchIDs>("RangeSearchIDs"),
    };
    return columns;
}

int SkillTableInfo::GetRangeSearchIDsLength() const
{
    return ArrayLength(_rangeSearchIDs);
}

int SkillTableInfo::GetRangeSearchID(int index_) const
{
    // No third argument is given, unlike in the quest row's helpers, so the default of
    // ArrayElement applies.
    return ArrayElement(_rangeSearchIDs, index_);
}

std::span<const TableColumn> StatusEffectTableInfo::Columns()
{
    using I = StatusEffectTableInfo;
    // Static for the same reason as the other column lists: the span refers to the array without
    // owning it.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_nameTextID>("NameTextID"),
        MakeColumn<&I::_descriptionTextID>("DescriptionTextID"),
        MakeColumn<&I::_effectResourceID>("EffectResourceID"),
        MakeColumn<&I::_iconName>("IconName"),
        MakeColumn<&I::_triggerType>("TriggerType"),
        MakeColumn<&I::_skillIDs>("SkillIDs"),
    };
    return columns;
}

int StatusEffectTableInfo::GetSkillIDsLength() const
{
    return ArrayLength(_skillIDs);
}

int StatusEffectTableInfo::GetSkillID(int index_) const
{
    // Works on the row's own array only: the result is a number from SkillIDs, and no skill row is
    // looked up.
    return ArrayElement(_skillIDs, index_);
}

// The tables are instantiated here, where their rows are read.
template class Table<BuffTableInfo>;
template class Table<SkillTableInfo>;
template class Table<StatusEffectTableInfo>;

} // namespace mf
