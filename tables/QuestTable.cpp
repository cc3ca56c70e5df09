/*
 * Supplies the two quest-specific pieces of the table: which field belongs to which column name,
 * and which row is kept for an id. HasValue is a plain search over a row's own array.
 */
#include "tables/QuestTable.h"

#include "tables/TableCells.h"

#include <algorithm>

namespace mf
{

std::span<const TableColumn> QuestTableInfo::Columns()
{
    using I = QuestTableInfo;
    // Static because the returned span only points at the array; a plain local would be gone when
    // the function returns.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_requireIDs>("RequireIDs"),
        MakeColumn<&I::_categoryType>("CategoryType"),
        MakeColumn<&I::_taskType>("TaskType"),
        MakeColumn<&I::_accumulateType>("AccumulateType"),
        MakeColumn<&I::_goalCount>("GoalCount"),
        MakeColumn<&I::_intValues>("IntValues"),
        MakeColumn<&I::_descriptionID>("DescriptionID"),
        MakeColumn<&I::_rewardIDs>("RewardIDs"),
    };
    return columns;
}

bool QuestTableInfo::HasValue(int value_) const
{
    // The null test must come first, since dereferencing an empty optional is undefined. With
    // IntValues [3, 5], 5 gives true and 4 gives false; a null array gives false for every value.
    return _intValues && std::find(_intValues->begin(), _intValues->end(), value_) != _intValues->end();
}

void QuestTable::_IndexRows(std::span<Info> rows_)
{
    // Order matters: rows are offered from front to back, so of two rows with the same ID the
    // earlier one stays.
    for (const Info& row : rows_)
        _AddInfoIfNew(row); // first row wins, silently
}

// The tables are instantiated here, where their rows are read.
template class Table<QuestTableInfo>;

} // namespace mf
