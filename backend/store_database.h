#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace backend
{

enum class SqlDialect : uint8_t
{
    SQLITE,
    POSTGRES,
};

// A bound parameter: NULL, a 64-bit integer or a text.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;

struct SqlRow
{
    std::vector<std::optional<std::string>> cells;

    bool IsNull(size_t i_) const { return !cells.at(i_).has_value(); }
    const std::string& Text(size_t i_) const;
    int64_t Integer(size_t i_) const;
};

// A unique or primary-key constraint refused the statement.
class SqlConstraintError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One connection, used by one thread at a time. Statements use '?' placeholders on both dialects.
class SqlConnection
{
public:
    virtual ~SqlConnection() = default;
    virtual std::vector<SqlRow> Query(std::string_view sql_, const std::vector<SqlValue>& params_ = {}) = 0;
    // Runs a statement and returns the number of rows it changed.
    virtual int64_t Exec(std::string_view sql_, const std::vector<SqlValue>& params_ = {}) = 0;
    // Runs several statements without parameters (migrations).
    virtual void ExecScript(std::string_view sql_) = 0;
    virtual SqlDialect dialect() const = 0;
};

// A pool of connections. `Write` runs its work inside a transaction that is durable when `Write`
// returns; an exception thrown by the work undoes all of the work's changes and is rethrown.
// `Read` runs on a connection that sees every write that returned before it.
class Database
{
public:
    virtual ~Database() = default;
    virtual void Write(const std::function<void(SqlConnection&)>& work_) = 0;
    virtual void Read(const std::function<void(SqlConnection&)>& work_) = 0;
    virtual SqlDialect dialect() const = 0;

    // `dataDir_` for SQLite; used when `postgresUrl_` is empty.
    static std::unique_ptr<Database> OpenSqlite(const std::string& dataDir_, const std::string& synchronous_,
                                                int readers_);
    static std::unique_ptr<Database> OpenPostgres(const std::string& url_, const std::string& schema_,
                                                  int connections_);
};

} // namespace backend
