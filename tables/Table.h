#pragma once
// The common shape of a table: the row array read from its file, the id map built by LoadComplete,
// and the three duplicate rules. Each table adds the lookups of its own kind; its .cpp instantiates
// the table (template class Table<Info>) after tables/TableCells.h, which reads the rows.

#include "tables/ITable.h"
#include "tables/OrderedMap.h"

#include <boost/json/fwd.hpp>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace mf
{

// Raised by rule (a) indexing: the rest of the file is not indexed.
class TableDuplicateKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class TInfo> class Table : public ITable
{
public:
    using Info = TInfo;
    using InfoDictionary = OrderedMap<int, const TInfo*>;
    static constexpr std::string_view ROW_ARRAY_NAME = "Infos";

    const TInfo* GetInfo(int id_) const
    {
        const TInfo* const* found = _infoDic.Find(id_);
        return found != nullptr ? *found : nullptr;
    }
    const InfoDictionary& GetInfoEnumerator() const { return _infoDic; }
    bool HasInfo(int id_) const override { return GetInfo(id_) != nullptr; }
    std::vector<const ITableInfo*> GetInfos() const override
    {
        std::vector<const ITableInfo*> rows;
        rows.reserve(_infoDic.Count());
        for (const auto& [id, row] : _infoDic)
            rows.push_back(row);
        return rows;
    }
    // The rows of the first file of this kind; null when that file had no row array.
    const std::optional<std::vector<TInfo>>& infos() const { return _infos; }

    void UnInitialize() override
    {
        _infoDic.Clear();
        _OnUnInitialize();
    }

    void ReadRows(const boost::json::value& root_) override;

    std::vector<const ITableInfo*> GetFileRows() const override
    {
        std::vector<const ITableInfo*> rows;
        if (_infos)
        {
            rows.reserve(_infos->size());
            for (const TInfo& row : *_infos)
                rows.push_back(&row);
        }
        return rows;
    }

    std::span<const TableColumn> GetRowColumns() const override { return TInfo::Columns(); }

    void LoadComplete(ITable* existingTable_) override
    {
        Table* target = this;
        if (existingTable_ != nullptr)
        {
            target = dynamic_cast<Table*>(existingTable_);
            if (target == nullptr)
                throw std::logic_error("LoadComplete: the existing table is of another kind");
        }
        if (!_infos)
            return;
        std::span<TInfo> rows(*_infos);
        if (target != this)
        {
            // The target keeps this file's rows alive; moving the vector keeps their addresses.
            target->_adoptedRows.push_back(std::move(*_infos));
            _infos.reset();
            rows = std::span<TInfo>(target->_adoptedRows.back());
        }
        target->_infoDic.Reserve(target->_infoDic.Count() + rows.size());
        target->_IndexRows(rows);
    }

    // Reads a row array from a node, as the row loader reads any array column.
    static void ReadRowArray(std::optional<std::vector<TInfo>>& rows_, const boost::json::value& node_,
                             std::string_view key_);

protected:
    // Default indexing: rule (a), every row added without checking.
    virtual void _IndexRows(std::span<TInfo> rows_)
    {
        for (const TInfo& row : rows_)
            _AddInfoOrThrow(row);
    }
    virtual void _OnUnInitialize() {}

    void _AddInfoOrThrow(const TInfo& row_)
    {
        if (!_infoDic.TryAdd(row_.GetID(), &row_))
            throw TableDuplicateKeyError(
                fmt::format("row ID {0} is already in the table (column ID)", row_.GetID()));
    }
    bool _AddInfoIfNew(const TInfo& row_) { return _infoDic.TryAdd(row_.GetID(), &row_); }

    std::optional<std::vector<TInfo>> _infos;
    InfoDictionary _infoDic;

private:
    std::vector<std::vector<TInfo>> _adoptedRows;
};

} // namespace mf
