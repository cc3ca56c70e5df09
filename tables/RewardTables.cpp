/*
 * Names the columns of reward, random box and shop rows and files the rows under their ids, first
 * come first kept. Random boxes need one step more: every row first builds a list of pointers into
 * its own arrays, and the table remembers those rows so that it can empty the lists again on
 * shutdown. Rows must therefore stay where they are in memory between _IndexRows and
 * _OnUnInitialize.
 */
#include "tables/RewardTables.h"

#include "tables/TableCells.h"

namespace mf
{

std::span<const TableColumn> RewardTableInfo::Columns()
{
    using I = RewardTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_content>("Content"),
        MakeColumn<&I::_itemType>("ItemType"),
        MakeColumn<&I::_groupID>("GroupID"),
        MakeColumn<&I::_resourceID>("ResourceID"),
        MakeColumn<&I::_count>("Count"),
    };
    return columns;
}

void RewardTable::_IndexRows(std::span<Info> rows_)
{
    for (const Info& row : rows_)
        _AddInfoIfNew(row);
}

std::span<const TableColumn> RandomBoxTableInfo::Columns()
{
    using I = RandomBoxTableInfo;
    // The ten value columns share one array field. The template index counts from 0 and the column
    // name from 1, so index 9 belongs to Value10.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_values, 0>("Value1"),
        MakeColumn<&I::_values, 1>("Value2"),
        MakeColumn<&I::_values, 2>("Value3"),
        MakeColumn<&I::_values, 3>("Value4"),
        MakeColumn<&I::_values, 4>("Value5"),
        MakeColumn<&I::_values, 5>("Value6"),
        MakeColumn<&I::_values, 6>("Value7"),
        MakeColumn<&I::_values, 7>("Value8"),
        MakeColumn<&I::_values, 8>("Value9"),
        MakeColumn<&I::_values, 9>("Value10"),
    };
    return columns;
}

void RandomBoxTableInfo::Initialize()
{
    // Clearing first makes a second call rebuild the list instead of doubling it.
    _valuesList.clear();
    for (const std::optional<std::vector<int>>& value : _values)
    {
        // Absent columns are skipped, so list positions are not column numbers: with only Value1
        // and Value3 present, the list has two entries and entry 1 is Value3. An empty array still
        // counts as present.
        if (value)
            _valuesList.push_back(&*value);
    }
}

void RandomBoxTable::_IndexRows(std::span<Info> rows_)
{
    // Takes the rows by non-const reference, since Initialize changes them. Rows with a repeated
    // ID are prepared and remembered too, because this happens before the ids are looked at.
    for (Info& row : rows_)
    {
        row.Initialize();
        _initializedRows.push_back(&row);
    }
    for (const Info& row : rows_)
        _AddInfoIfNew(row);
}

void RandomBoxTable::_OnUnInitialize()
{
    // The remembered rows are dereferenced here, so they must still exist at this point.
    for (Info* row : _initializedRows)
        row->UnInitialize();
    // Dropped so that no pointer outlives the rows and a second call has nothing to do.
    _initializedRows.clear();
}

std::span<const TableColumn> ShopTableInfo::Columns()
{
    using I = ShopTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_titleID>("TitleID"),
        MakeColumn<&I::_descriptionID>("DescriptionID"),
        MakeColumn<&I::_categoryType>("CategoryType"),
        MakeColumn<&I::_resourceID>("ResourceID"),
        MakeColumn<&I::_priceType>("PriceType"),
        MakeColumn<&I::_priceValue>("PriceValue"),
        MakeColumn<&I::_randomBoxID>("RandomBoxID"),
        MakeColumn<&I::_rewardIDs>("RewardIDs"),
        MakeColumn<&I::_buyCountType>("BuyCountType"),
    };
    return columns;
}

void ShopTable::_IndexRows(std::span<Info> rows_)
{
    // Shop rows follow the same rule: a later row with an ID already taken does not replace the
    // first.
    for (const Info& row : rows_)
        _AddInfoIfNew(row);
}

// The tables are instantiated here, where their rows are read.
template class Table<RewardTableInfo>;
template class Table<RandomBoxTableInfo>;
template class Table<ShopTableInfo>;

} // namespace mf
