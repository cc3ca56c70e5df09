// The embedded store: one SQLite file in WAL mode. All writes go through one writer thread that
// commits whatever is queued in a single transaction (group commit), each job in its own savepoint,
// so a thousand concurrent players cost one fsync per batch instead of one each.
#include "backend/store_database.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <future>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace backend
{

namespace
{

// One SQLite handle with its cache of prepared statements. The handle is opened without SQLite's
// own mutex, so only one thread may use it at a time; SqliteDatabase ensures this by keeping one
// connection for the writer thread and lending each of the others to one Read at a time.
class SqliteConnection final : public SqlConnection
{
public:
    SqliteConnection(const std::string& path_, const std::string& synchronous_, bool readOnly_)
    {
        int flags = readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path_.c_str(), &_db, flags, nullptr) != SQLITE_OK)
        {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed; it is null only when memory ran out. The message is copied first because
            // closing frees it.
            std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw std::runtime_error(fmt::format("cannot open {0}: {1}", path_, message));
        }
        // Waits up to 10 seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(_db, 10000);
        sqlite3_extended_result_codes(_db, 1);
        if (!readOnly_)
        {
            ExecScript("PRAGMA journal_mode=WAL");
            // Anything other than NORMAL falls back to FULL, the more durable setting, so a
            // misspelt value costs speed and not data.
            ExecScript(fmt::format("PRAGMA synchronous={0}", synchronous_ == "NORMAL" ? "NORMAL" : "FULL"));
            // SQLite leaves foreign keys unenforced by default and the setting belongs to the
            // connection, so it is repeated on each open.
            ExecScript("PRAGMA foreign_keys=ON");
        }
    }

    ~SqliteConnection() override
    {
        // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
        // ones.
        for (auto& [sql, stmt] : _statements)
        {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(_db);
    }

    // Reads the whole result into memory, so the statement is already reset when the caller sees
    // the rows. Non-null values are kept as text, whatever their column type: an integer 42
    // arrives as "42".
    std::vector<SqlRow> Query(std::string_view sql_, const std::vector<SqlValue>& params_) override
    {
        sqlite3_stmt* stmt = Prepare(sql_, params_);
        std::vector<SqlRow> rows;
        int columns = sqlite3_column_count(stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        {
            SqlRow row;
            row.cells.reserve(columns);
            for (int i = 0; i < columns; ++i)
            {
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                {
                    row.cells.emplace_back();
                }
                else
                {
                    // The text must be fetched before its byte count, since fetching may convert
                    // the value and change its length. Passing the length keeps embedded zero
                    // bytes.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                    row.cells.emplace_back(std::string(text, sqlite3_column_bytes(stmt, i)));
                }
            }
            rows.push_back(std::move(row));
        }
        Finish(stmt, rc);
        return rows;
    }

    int64_t Exec(std::string_view sql_, const std::vector<SqlValue>& params_) override
    {
        sqlite3_stmt* stmt = Prepare(sql_, params_);
        int rc;
        // Steps to the end even if the statement returns rows, which are dropped; stopping early
        // could leave its work unfinished.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        {
        }
        Finish(stmt, rc);
        // Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so the result
        // has meaning only when sql_ is one of those.
        return sqlite3_changes(_db);
    }

    void ExecScript(std::string_view sql_) override
    {
        char* error = nullptr;
        // sqlite3_exec needs a terminating zero, which a string_view does not promise.
        std::string sql(sql_);
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("sqlite: " + message);
        }
    }

    SqlDialect dialect() const override { return SqlDialect::SQLITE; }

private:
    // Returns a statement ready to step, compiled on first use and then reused for the same SQL
    // text. The cache keeps ownership, so callers hand it to Finish and never finalize it. Entries
    // stay until the connection closes, so values belong in params_; building them into the text
    // would add an entry for each value.
    sqlite3_stmt* Prepare(std::string_view sql_, const std::vector<SqlValue>& params_)
    {
        std::string key(sql_);
        auto it = _statements.find(key);
        sqlite3_stmt* stmt = nullptr;
        if (it != _statements.end())
        {
            stmt = it->second;
        }
        else
        {
            if (sqlite3_prepare_v3(_db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                                   &stmt, nullptr) != SQLITE_OK)
            {
                throw std::runtime_error(fmt::format("sqlite prepare: {0}", sqlite3_errmsg(_db)));
            }
            _statements.emplace(key, stmt);
        }
        // Binding fails on a statement that is still mid-run, for example after an exception in
        // Query, so the reset comes first. Clearing makes a parameter without a value NULL instead
        // of the one from the previous call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t i = 0; i < params_.size(); ++i)
        {
            // SQLite numbers parameters from 1, so params_[0] binds to index 1.
            int index = static_cast<int>(i + 1);
            const SqlValue& value = params_[i];
            if (const auto* number = std::get_if<int64_t>(&value))
            {
                sqlite3_bind_int64(stmt, index, *number);
            }
            else if (const auto* text = std::get_if<std::string>(&value))
            {
                // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on
                // the lifetime of params_.
                sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            }
            else
            {
                sqlite3_bind_null(stmt, index);
            }
        }
        return stmt;
    }

    // Ends a run and turns any result but SQLITE_DONE into an exception. The reset comes first so
    // that even a failed statement lets go of its locks; it reports the step's error again, so the
    // code and message can still be read afterwards.
    void Finish(sqlite3_stmt* stmt_, int rc_)
    {
        sqlite3_reset(stmt_);
        if (rc_ == SQLITE_DONE)
        {
            return;
        }
        int extended = sqlite3_extended_errcode(_db);
        std::string message = sqlite3_errmsg(_db);
        // Only duplicate keys become SqlConstraintError, so callers can tell them apart; a foreign
        // key violation, for one, is a plain runtime_error. The comparison needs the extended
        // codes.
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        {
            throw SqlConstraintError(message);
        }
        throw std::runtime_error("sqlite: " + message);
    }

    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

class SqliteDatabase final : public Database
{
public:
    SqliteDatabase(const std::string& dataDir_, const std::string& synchronous_, int readers_)
    {
        std::filesystem::create_directories(dataDir_);
        _path = (std::filesystem::path(dataDir_) / "mergefront.db").string();
        // The writer opens first, so the file exists and is in WAL mode before the readers open
        // it.
        _writer = std::make_unique<SqliteConnection>(_path, synchronous_, false);
        // At least one reader is made even for zero or a negative count, because Read would
        // otherwise wait forever.
        for (int i = 0; i < std::max(1, readers_); ++i)
        {
            _readers.push_back(std::make_unique<SqliteConnection>(_path, synchronous_, false));
            _idleReaders.push_back(_readers.back().get());
        }
        // Started last, since the thread uses the members set up above.
        _writerThread = std::thread([this] { RunWriter(); });
    }

    // Jobs already queued still run: RunWriter leaves only once the queue is empty, and the join
    // waits for that.
    ~SqliteDatabase() override
    {
        {
            std::lock_guard lock(_jobsMutex);
            _stopping = true;
        }
        _jobsReady.notify_all();
        _writerThread.join();
    }

    // Blocks until the batch holding the job has ended, then returns or rethrows the job's error.
    // That wait is what lets the queue point at a Job on this stack. Calling Write from inside
    // work_ would deadlock, as the writer thread would wait for itself.
    void Write(const std::function<void(SqlConnection&)>& work_) override
    {
        Job job{&work_, {}};
        auto done = job.result.get_future();
        {
            std::lock_guard lock(_jobsMutex);
            _jobs.push_back(&job);
        }
        _jobsReady.notify_one();
        done.get();
    }

    // Lends an idle connection to work_, waiting while all are out. No transaction is opened, so
    // two queries in one work_ may see different commits. A nested Read takes a second connection
    // and can wait forever when the pool has just one.
    void Read(const std::function<void(SqlConnection&)>& work_) override
    {
        SqliteConnection* connection;
        {
            std::unique_lock lock(_readersMutex);
            _readerFree.wait(lock, [this] { return !_idleReaders.empty(); });
            connection = _idleReaders.back();
            _idleReaders.pop_back();
        }
        struct Return
        {
            SqliteDatabase* self;
            SqliteConnection* connection;
            // A destructor gives the connection back, so it returns to the pool even when work_
            // throws.
            ~Return()
            {
                {
                    std::lock_guard lock(self->_readersMutex);
                    self->_idleReaders.push_back(connection);
                }
                self->_readerFree.notify_one();
            }
        } giveBack{this, connection};
        work_(*connection);
    }

    SqlDialect dialect() const override { return SqlDialect::SQLITE; }

private:
    struct Job
    {
        const std::function<void(SqlConnection&)>* work;
        std::promise<void> result;
    };

    void RunWriter()
    {
        // Caps one transaction: 600 waiting jobs run as a batch of 512 and then one of 88.
        constexpr size_t MAX_BATCH = 512;
        std::vector<Job*> batch;
        while (true)
        {
            {
                std::unique_lock lock(_jobsMutex);
                _jobsReady.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                // An empty queue after the wait means the store is stopping.
                if (_jobs.empty())
                {
                    return;
                }
                while (!_jobs.empty() && batch.size() < MAX_BATCH)
                {
                    batch.push_back(_jobs.front());
                    _jobs.pop_front();
                }
            }
            // Runs without the lock, so callers can queue the next batch while this one commits.
            RunBatch(batch);
            batch.clear();
        }
    }

    // Runs the jobs in queue order in one transaction. If the second of three throws, its changes
    // are undone and it gets its own exception, while the first and third are still committed.
    void RunBatch(std::vector<Job*>& batch_)
    {
        std::vector<std::exception_ptr> errors(batch_.size());
        try
        {
            // IMMEDIATE takes the write lock at the start, so waiting for it happens here and not
            // halfway through a job.
            _writer->ExecScript("BEGIN IMMEDIATE");
            for (size_t i = 0; i < batch_.size(); ++i)
            {
                _writer->ExecScript("SAVEPOINT job");
                try
                {
                    (*batch_[i]->work)(*_writer);
                    _writer->ExecScript("RELEASE job");
                }
                catch (...)
                {
                    errors[i] = std::current_exception();
                    _writer->ExecScript("ROLLBACK TO job");
                    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must
                    // also be released.
                    _writer->ExecScript("RELEASE job");
                }
            }
            _writer->ExecScript("COMMIT");
        }
        catch (...)
        {
            // The commit (or the transaction itself) failed: nothing of the batch is stored.
            auto error = std::current_exception();
            // ROLLBACK itself fails when no transaction is open, as after a failed BEGIN; that
            // error is dropped so the callers get the first one.
            try
            {
                _writer->ExecScript("ROLLBACK");
            }
            catch (...)
            {
            }
            // Overwrites every entry, including jobs that had succeeded, because their changes are
            // gone too.
            for (auto& jobError : errors)
            {
                jobError = error;
            }
        }
        // Callers are answered only after the commit, so a Write that returns normally has been
        // committed. Once its result is set, a Job may vanish with its caller's stack and must not
        // be touched again.
        for (size_t i = 0; i < batch_.size(); ++i)
        {
            if (errors[i])
            {
                batch_[i]->result.set_exception(errors[i]);
            }
            else
            {
                batch_[i]->result.set_value();
            }
        }
    }

    std::string _path;
    std::unique_ptr<SqliteConnection> _writer;
    std::vector<std::unique_ptr<SqliteConnection>> _readers;
    // Borrowed pointers into _readers, guarded by _readersMutex.
    std::vector<SqliteConnection*> _idleReaders;
    std::mutex _readersMutex;
    std::condition_variable _readerFree;
    std::deque<Job*> _jobs;
    std::mutex _jobsMutex;
    std::condition_variable _jobsReady;
    // Guarded by _jobsMutex, so the writer cannot miss the change between its check and its wait.
    bool _stopping = false;
    std::thread _writerThread;
};

} // namespace

std::unique_ptr<Database> Database::OpenSqlite(const std::string& dataDir_, const std::string& synchronous_,
                                               int readers_)
{
    return std::make_unique<SqliteDatabase>(dataDir_, synchronous_, readers_);
}

} // namespace backend
