#pragma once
// Cross-table references to check: a column of one table whose values must be ids of another.

#include "tables/Table.h"
#include "tables/TableType.h"

#include <string>

namespace mf
{

class ValidatorTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    TableType tableType() const { return _tableType; }
    const std::string& variableName() const { return _variableName; }
    TableType searchTableType() const { return _searchTableType; }
    bool mustHaveValue() const { return _mustHaveValue == 1; }
    int indexInArray() const { return _indexInArray; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    TableType _tableType = TableType::NONE;
    std::string _variableName;
    TableType _searchTableType = TableType::NONE;
    int _mustHaveValue = 0;
    int _indexInArray = -1;
};

class ValidatorTable final : public Table<ValidatorTableInfo>
{
};

// The shipped game does not walk the validator rows; the table check tool does.
class TableValidator
{
public:
    static void Validate() {}

private:
    static void _ValidateTableLog(TableType /*tableType_*/, const std::string& /*fieldName_*/,
                                  TableType /*searchTableType_*/, bool /*mustHaveValue_*/,
                                  int /*indexInArrayField_*/)
    {
    }
    static void _ValidateTableDetailLog(TableType /*tableType_*/, const std::string& /*fieldName_*/,
                                        TableType /*searchTableType_*/, bool /*mustHaveValue_*/,
                                        const ITableInfo* /*info_*/, int /*id_*/)
    {
    }
};

} // namespace mf
