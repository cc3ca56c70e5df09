/*
 * Binds the JSON keys of a validator row to its fields and instantiates the table for that row
 * class.
 */
#include "tables/ValidatorTable.h"

#include "tables/TableCells.h"

namespace mf
{

std::span<const TableColumn> ValidatorTableInfo::Columns()
{
    using I = ValidatorTableInfo;
    // Built on the first call; being static, it keeps the returned span valid afterwards.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_tableType>("TableType"),
        MakeColumn<&I::_variableName>("VariableName"),
        MakeColumn<&I::_searchTableType>("SearchTableType"),
        MakeColumn<&I::_mustHaveValue>("MustHaveValue"),
        MakeColumn<&I::_indexInArray>("IndexInArray"),
    };
    return columns;
}

// The tables are instantiated here, where their rows are read.
template class Table<ValidatorTableInfo>;

} // namespace mf
