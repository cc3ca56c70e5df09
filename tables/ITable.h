#pragma once
// The interface every table and every row offers to the loader, the validator and the tools.

#include "tables/TableColumn.h"

#include <boost/json/fwd.hpp>
#include <span>
#include <vector>

namespace mf
{

class ITableInfo
{
public:
    virtual ~ITableInfo() = default;
    virtual int GetID() const = 0;
};

class ITable
{
public:
    virtual ~ITable() = default;

    // Indexes the rows this object read into existingTable_ (a table of the same kind loaded from an
    // earlier file) or, without one, into itself. Rule (a) tables raise on a repeated key.
    virtual void LoadComplete(ITable* existingTable_) = 0;
    virtual void UnInitialize() = 0;
    virtual std::vector<const ITableInfo*> GetInfos() const = 0;
    virtual bool HasInfo(int id_) const = 0;

    // Fills the row array from a file's root node; raises on a cell that cannot be read.
    virtual void ReadRows(const boost::json::value& root_) = 0;
    // The rows this object read from its own file, before any indexing.
    virtual std::vector<const ITableInfo*> GetFileRows() const = 0;
    // The declared columns of the row class, in declaration order.
    virtual std::span<const TableColumn> GetRowColumns() const = 0;
};

} // namespace mf
