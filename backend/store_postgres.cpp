// PostgreSQL through libpq: a fixed pool of connections, each write in its own transaction.
#include "backend/store_database.h"

#include <condition_variable>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <mutex>

namespace backend
{

namespace
{

// Numbers the placeholders from left to right: "a = ? OR b = ?" becomes "a = $1 OR b = $2". Quotes
// are not recognised, so a statement must not contain a question mark with any other meaning, and
// a value used twice has to be bound twice.
std::string ToDollarPlaceholders(std::string_view sql_)
{
    std::string out;
    out.reserve(sql_.size() + 16);
    int index = 0;
    for (char c : sql_)
    {
        if (c == '?')
        {
            out += fmt::format("${0}", ++index);
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Owns one libpq connection. Query and Exec send their statement through Run, ExecScript sends its
// text directly, and all three rely on Check to turn a failed result into an exception.
class PostgresConnection final : public SqlConnection
{
public:
    PostgresConnection(const std::string& url_, const std::string& schema_)
    {
        _conn = PQconnectdb(url_.c_str());
        if (PQstatus(_conn) != CONNECTION_OK)
        {
            // The message names host and port, never the password.
            std::string message = PQerrorMessage(_conn);
            // PQerrorMessage points into the connection object, so the message is copied before
            // this frees it. libpq wants PQfinish even after a failed connect.
            PQfinish(_conn);
            throw std::runtime_error("postgres: cannot connect: " + message);
        }
        // Keeps notices away, such as the one for a schema that already exists, which libpq would
        // print to stderr.
        ExecScript("SET client_min_messages = warning");
        if (!schema_.empty())
        {
            // The name is formatted straight into the SQL below, both inside a quoted literal and
            // as an identifier, and an identifier cannot be a bound parameter.
            for (char c : schema_)
            {
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
                {
                    throw std::invalid_argument("postgres schema name may hold only letters, digits and '_'");
                }
            }
            // Nodes starting together would race on the schema (IF NOT EXISTS is not atomic in
            // PostgreSQL): the first creates it under a lock, the others then find it.
            ExecScript(fmt::format("BEGIN; SELECT pg_advisory_xact_lock(hashtext('mergefront-schema-{0}')); "
                                   "CREATE SCHEMA IF NOT EXISTS {0}; COMMIT; SET search_path TO {0}",
                                   schema_));
        }
    }

    ~PostgresConnection() override { PQfinish(_conn); }

    std::vector<SqlRow> Query(std::string_view sql_, const std::vector<SqlValue>& params_) override
    {
        PGresult* result = Run(sql_, params_);
        std::vector<SqlRow> rows;
        int count = PQntuples(result);
        int columns = PQnfields(result);
        rows.reserve(count);
        for (int r = 0; r < count; ++r)
        {
            SqlRow row;
            for (int c = 0; c < columns; ++c)
            {
                if (PQgetisnull(result, r, c))
                {
                    // An empty optional keeps NULL distinct from an empty text.
                    row.cells.emplace_back();
                }
                else
                {
                    row.cells.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    int64_t Exec(std::string_view sql_, const std::vector<SqlValue>& params_) override
    {
        PGresult* result = Run(sql_, params_);
        const char* changed = PQcmdTuples(result);
        // PQcmdTuples gives the count as text, "3" after an update of three rows, and an empty
        // string for statements that have no count, which becomes 0.
        int64_t count = changed && *changed ? std::stoll(changed) : 0;
        PQclear(result);
        return count;
    }

    // PQexec accepts several statements in one string, which PQexecParams does not. The statements
    // after a failing one are not run.
    void ExecScript(std::string_view sql_) override
    {
        std::string sql(sql_);
        PGresult* result = PQexec(_conn, sql.c_str());
        Check(result);
        PQclear(result);
    }

    SqlDialect dialect() const override { return SqlDialect::POSTGRES; }

    bool Healthy() const { return PQstatus(_conn) == CONNECTION_OK; }
    void Reset() { PQreset(_conn); }

private:
    // Returns a successful result that the caller must release with PQclear. Parameters travel as
    // text without declared types, so the server infers them from the statement, and results come
    // back as text too.
    PGresult* Run(std::string_view sql_, const std::vector<SqlValue>& params_)
    {
        std::string sql = ToDollarPlaceholders(sql_);
        // Holds the digits of integer parameters until the call is done. It has its full size from
        // the start because values points into its strings, and growing it could move them. Text
        // parameters are borrowed from params_, and a NULL one keeps its null pointer.
        std::vector<std::string> texts(params_.size());
        std::vector<const char*> values(params_.size(), nullptr);
        for (size_t i = 0; i < params_.size(); ++i)
        {
            if (const auto* number = std::get_if<int64_t>(&params_[i]))
            {
                texts[i] = std::to_string(*number);
                values[i] = texts[i].c_str();
            }
            else if (const auto* text = std::get_if<std::string>(&params_[i]))
            {
                values[i] = text->c_str();
            }
        }
        PGresult* result = PQexecParams(_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                        values.data(), nullptr, nullptr, 0);
        Check(result);
        return result;
    }

    // On failure this frees the result before it throws, so callers clear only results that
    // passed. SQLSTATE 23505, a unique or primary-key violation, becomes SqlConstraintError, which
    // the stores translate; everything else is a plain runtime_error.
    void Check(PGresult* result_)
    {
        ExecStatusType status = PQresultStatus(result_);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        {
            return;
        }
        const char* state = PQresultErrorField(result_, PG_DIAG_SQLSTATE);
        // Only the primary message: the detail lines quote the values of the row, which may be a
        // coupon code or a hash, and messages can reach the log.
        const char* primary = PQresultErrorField(result_, PG_DIAG_MESSAGE_PRIMARY);
        std::string message = primary != nullptr ? primary : PQresultErrorMessage(result_);
        bool unique = state != nullptr && std::string_view(state) == "23505";
        // state and primary point into the result, so the message and the flag are taken from them
        // before this line.
        PQclear(result_);
        if (unique)
        {
            throw SqlConstraintError(message);
        }
        throw std::runtime_error("postgres: " + message);
    }

    PGconn* _conn = nullptr;
};

class PostgresDatabase final : public Database
{
public:
    PostgresDatabase(const std::string& url_, const std::string& schema_, int connections_)
    {
        // Opens at least one connection even for a setting of 0, since Use would otherwise wait
        // forever. A connection that cannot be opened makes the constructor throw.
        for (int i = 0; i < std::max(1, connections_); ++i)
        {
            _connections.push_back(std::make_unique<PostgresConnection>(url_, schema_));
            _idle.push_back(_connections.back().get());
        }
    }

    // The work must let SQL errors pass through: after one, PostgreSQL has aborted the
    // transaction, and COMMIT would end it without keeping any change. That is why the stores
    // catch constraint errors outside Write.
    void Write(const std::function<void(SqlConnection&)>& work_) override
    {
        Use(
            [&](PostgresConnection& connection_)
            {
                // Stands before the try because a failed BEGIN leaves nothing to roll back.
                connection_.ExecScript("BEGIN");
                try
                {
                    work_(connection_);
                    connection_.ExecScript("COMMIT");
                }
                catch (...)
                {
                    // A failing ROLLBACK is swallowed so that the rethrow below passes on the
                    // original error, which is the one the caller can act on.
                    try
                    {
                        connection_.ExecScript("ROLLBACK");
                    }
                    catch (...)
                    {
                    }
                    throw;
                }
            });
    }

    // Opens no transaction, so each statement sees its own state of the data, and two queries in
    // one Read may differ if a write commits between them.
    void Read(const std::function<void(SqlConnection&)>& work_) override
    {
        Use([&](PostgresConnection& connection_) { work_(connection_); });
    }

    SqlDialect dialect() const override { return SqlDialect::POSTGRES; }

private:
    // Lends a connection to the work and waits while none is idle. The work must not call Read or
    // Write on the same database: that needs a second connection, and with a pool of one it would
    // wait forever.
    template <typename Work> void Use(Work&& work_)
    {
        PostgresConnection* connection;
        {
            std::unique_lock lock(_mutex);
            _free.wait(lock, [this] { return !_idle.empty(); });
            connection = _idle.back();
            _idle.pop_back();
        }
        // The destructor gives the connection back also when the work throws; otherwise each
        // failure would shrink the pool.
        struct Return
        {
            PostgresDatabase* self;
            PostgresConnection* connection;
            ~Return()
            {
                if (!connection->Healthy())
                {
                    connection->Reset();
                }
                {
                    std::lock_guard lock(self->_mutex);
                    self->_idle.push_back(connection);
                }
                // Called after the lock is released, so the woken thread does not run straight
                // into a held mutex.
                self->_free.notify_one();
            }
        } giveBack{this, connection};
        work_(*connection);
    }

    // Owns the connections for the life of the pool; the pointers in _idle only borrow from it.
    std::vector<std::unique_ptr<PostgresConnection>> _connections;
    // Guarded by _mutex. A connection missing from this list belongs to exactly one running Use.
    std::vector<PostgresConnection*> _idle;
    std::mutex _mutex;
    std::condition_variable _free;
};

} // namespace

std::unique_ptr<Database> Database::OpenPostgres(const std::string& url_, const std::string& schema_,
                                                 int connections_)
{
    return std::make_unique<PostgresDatabase>(url_, schema_, connections_);
}

} // namespace backend
