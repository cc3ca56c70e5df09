/*
 * Brings the database schema up to date by running the built-in SQL scripts that it has not
 * recorded yet. Migrate does everything in a single Write: it looks up each script's name in
 * schema_migrations, runs the script if the name is absent, and records it. Applied only reads
 * that table, so it needs an earlier Migrate to have created it.
 */
#include "backend/store_schema.h"

#include <utility>

namespace backend
{

namespace
{

struct Migration
{
    // Stored as the version key, so a renamed entry counts as new and its script runs again.
    const char* name;
    const char* sql;
};

// Array order is execution order; Migrate does not sort.
const Migration migrations[] = {
#include "migrations.inc"
};

std::string ForDialect(std::string sql_, SqlDialect dialect_)
{
    const std::string token = "{{ID}}";
    const std::string id =
        dialect_ == SqlDialect::SQLITE ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    // The search resumes where the replacement starts, which still ends because neither
    // replacement contains the token.
    for (auto at = sql_.find(token); at != std::string::npos; at = sql_.find(token, at))
    {
        sql_.replace(at, token.size(), id);
    }
    return sql_;
}

} // namespace

std::vector<std::string> Schema::Migrate(Database& database_)
{
    std::vector<std::string> applied;
    database_.Write(
        [&](SqlConnection& connection_)
        {
            if (connection_.dialect() == SqlDialect::POSTGRES)
            {
                // Nodes starting together take turns; the second one finds the work done.
                connection_.Query("SELECT pg_advisory_xact_lock(7303001)");
            }
            connection_.ExecScript("CREATE TABLE IF NOT EXISTS schema_migrations (version TEXT PRIMARY KEY)");
            for (const auto& migration : migrations)
            {
                if (!connection_.Query("SELECT 1 FROM schema_migrations WHERE version = ?", {migration.name})
                         .empty())
                {
                    continue;
                }
                // The script runs inside the transaction of Write, so it must not begin or commit
                // one itself.
                connection_.ExecScript(ForDialect(migration.sql, connection_.dialect()));
                connection_.Exec("INSERT INTO schema_migrations (version) VALUES (?)", {migration.name});
                applied.emplace_back(migration.name);
            }
        });
    return applied;
}

std::vector<std::string> Schema::Applied(Database& database_)
{
    std::vector<std::string> names;
    database_.Read(
        [&](SqlConnection& connection_)
        {
            for (const auto& row :
                 connection_.Query("SELECT version FROM schema_migrations ORDER BY version"))
            {
                names.push_back(row.Text(0));
            }
        });
    return names;
}

} // namespace backend
