/*
 * Fills the catalogue's rows from the parsed JSON and lists them by pointer in file order.
 * LoadComplete walks what ReadRows stored, so ReadRows has to run first.
 */
#include "tables/TableInfoTable.h"

#include "tables/TableCells.h"

namespace mf
{

std::span<const TableColumn> TableInfoTableInfo::Columns()
{
    static const TableColumn columns[] = {
        MakeColumn<&TableInfoTableInfo::_tableType>("TableType"),
        MakeColumn<&TableInfoTableInfo::_path>("Path"),
    };
    return columns;
}

std::vector<const ITableInfo*> TableInfoTable::GetInfos() const
{
    return {_infoList.begin(), _infoList.end()};
}

void TableInfoTable::LoadComplete(ITable* existingTable_)
{
    // The catalogue is one file; a second one would add its rows after the first.
    TableInfoTable* target = existingTable_ != nullptr ? dynamic_cast<TableInfoTable*>(existingTable_) : this;
    // With no existing table the target is this object and loading goes on. Another catalogue
    // passed in is refused, so its list is left unchanged.
    if (target == nullptr || target != this)
        throw std::logic_error("TableInfoTable::LoadComplete the catalogue loads from one file");
    if (!_infos)
        return;
    // The list keeps addresses of elements, so _infos must not grow or be refilled afterwards.
    for (const Info& row : *_infos)
        _infoList.push_back(&row);
}

void TableInfoTable::ReadRows(const boost::json::value& root_)
{
    Table<Info>::ReadRowArray(_infos, root_, ROW_ARRAY_NAME);
}

std::vector<const ITableInfo*> TableInfoTable::GetFileRows() const
{
    std::vector<const ITableInfo*> rows;
    if (_infos)
    {
        for (const Info& row : *_infos)
            rows.push_back(&row);
    }
    return rows;
}

} // namespace mf
