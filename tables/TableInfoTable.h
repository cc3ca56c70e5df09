/*
 * The table owns its rows in one vector and gives them out as a list of pointers, which
 * TableManager walks to load the other files.
 */
#pragma once
// The catalogue: which file fills which table, in loading order.

#include "tables/ITable.h"
#include "tables/TableType.h"

#include <optional>
#include <string>
#include <vector>

namespace mf
{

class TableInfoTableInfo : public ITableInfo
{
public:
    // Not unique: several files may fill one table, and their rows then share this value.
    int GetID() const override { return static_cast<int>(_tableType); }
    TableType tableType() const { return _tableType; }
    const std::string& path() const { return _path; }

    static std::span<const TableColumn> Columns();

private:
    TableType _tableType = TableType::NONE;
    std::string _path;
};

class TableInfoTable final : public ITable
{
public:
    using Info = TableInfoTableInfo;
    static constexpr std::string_view ROW_ARRAY_NAME = "infos";

    const std::vector<const Info*>& GetInfoEnumerator() const { return _infoList; }
    std::vector<const ITableInfo*> GetInfos() const override;
    // A table type can occur in several rows, so no lookup by id is offered.
    bool HasInfo(int /*id_*/) const override { return false; }
    void LoadComplete(ITable* existingTable_) override;
    void UnInitialize() override { _infoList.clear(); }

    void ReadRows(const boost::json::value& root_) override;
    std::vector<const ITableInfo*> GetFileRows() const override;
    std::span<const TableColumn> GetRowColumns() const override { return Info::Columns(); }

private:
    std::optional<std::vector<Info>> _infos;
    // Points into _infos; empty until LoadComplete and again after UnInitialize.
    std::vector<const Info*> _infoList;
};

} // namespace mf
