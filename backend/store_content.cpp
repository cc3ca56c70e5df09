/*
 * Stores charts, coupons, mail posts, event logs, key-value metadata and the list of rank tables,
 * each method in one Read or Write callback on the shared Database. Uploading a chart and
 * selecting it are separate steps, so a new file takes effect in SelectedCharts only after
 * SelectChart. Mail is posted once for everybody, and a receipt per player records who got it.
 * Races are settled by the tables' keys, through ON CONFLICT clauses or through a constraint error
 * that is caught outside Write and turned into a 409.
 */
#include "backend/store_content.h"

#include "backend/core_failure.h"

namespace backend
{

// Each upload adds a row with its own file_id, so earlier files of the same chart stay available
// and can be selected again.
int64_t ContentStore::UploadChart(const std::string& chartName_, const std::string& rowsJson_, int64_t now_)
{
    int64_t fileId = 0;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            fileId = connection_
                         .Query("INSERT INTO charts (chart_name, rows_json, created_at) VALUES (?, ?, ?) "
                                "RETURNING file_id",
                                {chartName_, rowsJson_, now_})
                         .at(0)
                         .Integer(0);
        });
    return fileId;
}

void ContentStore::SelectChart(const std::string& chartName_, int64_t fileId_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // The file must belong to the named chart. If file 7 was uploaded for chart "a",
            // selecting it for "b" finds no row and ends in the 404, and the selection of "b"
            // stays as it was.
            if (connection_
                    .Query("SELECT 1 FROM charts WHERE file_id = ? AND chart_name = ?", {fileId_, chartName_})
                    .empty())
            {
                throw NotFound("no such file of this chart");
            }
            // There is one selection row per chart, so a later choice replaces the earlier one;
            // excluded is the row this insert tried to add.
            connection_.Exec("INSERT INTO chart_selection (chart_name, file_id) VALUES (?, ?) "
                             "ON CONFLICT (chart_name) DO UPDATE SET file_id = excluded.file_id",
                             {chartName_, fileId_});
        });
}

std::vector<ChartEntry> ContentStore::SelectedCharts()
{
    std::vector<ChartEntry> charts;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            for (const auto& row :
                 connection_.Query("SELECT chart_name, file_id FROM chart_selection ORDER BY chart_name"))
            {
                charts.push_back(ChartEntry{row.Text(0), row.Integer(1)});
            }
        });
    return charts;
}

// Reads any uploaded file, selected or not. An empty optional means that the id is unknown, which
// differs from a file with empty content.
std::optional<std::string> ContentStore::ChartRows(int64_t fileId_)
{
    std::optional<std::string> rows;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto found = connection_.Query("SELECT rows_json FROM charts WHERE file_id = ?", {fileId_});
            if (!found.empty())
            {
                rows = found[0].Text(0);
            }
        });
    return rows;
}

void ContentStore::CreateCoupon(const std::string& code_, const std::string& uuid_, const std::string& title_,
                                int64_t now_)
{
    try
    {
        _database.Write(
            [&](SqlConnection& connection_)
            {
                connection_.Exec("INSERT INTO coupons (code, uuid, title, created_at) VALUES (?, ?, ?, ?)",
                                 {code_, uuid_, title_, now_});
            });
    }
    catch (const SqlConstraintError&)
    {
        // Caught outside Write, so the transaction has been rolled back before the caller sees the
        // error.
        throw Conflict("a coupon with this code exists");
    }
}

std::vector<CouponEntry> ContentStore::Coupons()
{
    std::vector<CouponEntry> coupons;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // Coupons created at the same time are ordered by uuid, which keeps the list stable
            // between calls.
            for (const auto& row :
                 connection_.Query("SELECT title, uuid FROM coupons ORDER BY created_at, uuid"))
            {
                coupons.push_back(CouponEntry{row.Text(0), row.Text(1)});
            }
        });
    return coupons;
}

std::string ContentStore::UseCoupon(const std::string& code_, int64_t userId_, int64_t now_)
{
    std::string uuid;
    try
    {
        _database.Write(
            [&](SqlConnection& connection_)
            {
                // The lookup comes first to tell an unknown code (404) from a used one (409).
                auto found = connection_.Query("SELECT uuid FROM coupons WHERE code = ?", {code_});
                if (found.empty())
                {
                    throw NotFound("no coupon with this code");
                }
                // Set before the insert that may still refuse the use. That does not leak the
                // uuid, because a refusal leaves the method by exception and the return is not
                // reached.
                uuid = found[0].Text(0);
                // The primary key refuses a second use, also when two requests race.
                connection_.Exec("INSERT INTO coupon_uses (code, user_id, used_at) VALUES (?, ?, ?)",
                                 {code_, userId_, now_});
            });
    }
    catch (const SqlConstraintError&)
    {
        throw Failure(409, "coupon_used", "this coupon was already used by this player");
    }
    return uuid;
}

// Writes one row whatever the number of players; ReceiveMail creates the row per player when that
// player asks.
int64_t ContentStore::PostMail(const std::string& itemIdx_, int64_t itemCount_, const std::string& title_,
                               int64_t now_)
{
    int64_t mailId = 0;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            mailId = connection_
                         .Query("INSERT INTO mail_posts (item_idx, item_count, title, created_at) VALUES (?, "
                                "?, ?, ?) "
                                "RETURNING mail_id",
                                {itemIdx_, itemCount_, title_, now_})
                         .at(0)
                         .Integer(0);
        });
    return mailId;
}

// With posts 1, 2 and 3 and a receipt for 1, the call adds receipts for 2 and 3 and returns those
// two; the next call returns nothing. A player without receipts gets all posts, however old. Once
// this returns, the posts count as received, so the caller must deliver the list: it will not come
// again.
std::vector<MailItem> ContentStore::ReceiveMail(int64_t userId_, int64_t now_)
{
    std::vector<MailItem> items;
    // NOT EXISTS leaves out posts received earlier, and ON CONFLICT covers a receipt that another
    // call adds after that check. The user id is bound twice, for the new row and for the check.
    // The casts give a type to placeholders that stand in a select list.
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Only the receipts this statement inserted come back, so two racing calls split the posts
            // between them instead of both delivering them.
            auto received =
                connection_.Query("INSERT INTO mail_receipts (mail_id, user_id, received_at) "
                                  "SELECT mail_id, CAST(? AS BIGINT), CAST(? AS BIGINT) FROM mail_posts p "
                                  "WHERE NOT EXISTS (SELECT 1 FROM mail_receipts r "
                                  "WHERE r.mail_id = p.mail_id AND r.user_id = ?) ORDER BY mail_id "
                                  "ON CONFLICT (mail_id, user_id) DO NOTHING RETURNING mail_id",
                                  {userId_, now_, userId_});
            // RETURNING gives only columns of mail_receipts, so the content of each post is read
            // separately, still in the same transaction.
            for (const auto& row : received)
            {
                auto post = connection_.Query(
                    "SELECT item_idx, item_count, title FROM mail_posts WHERE mail_id = ?", {row.Integer(0)});
                items.push_back(
                    MailItem{row.Integer(0), post.at(0).Text(0), post.at(0).Integer(1), post.at(0).Text(2)});
            }
        });
    return items;
}

void ContentStore::InsertLog(int64_t userId_, const std::string& name_, const std::string& params_,
                             int64_t now_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            connection_.Exec("INSERT INTO event_logs (user_id, name, params, created_at) VALUES (?, ?, ?, ?)",
                             {userId_, name_, params_, now_});
        });
}

// The name is bound twice because the condition has two placeholders for it. A limit of 0 gives an
// empty list; a negative one must not be passed, as PostgreSQL refuses it.
std::vector<LogEntry> ContentStore::Logs(const std::string& name_, int64_t limit_)
{
    std::vector<LogEntry> logs;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query("SELECT log_id, user_id, name, params, created_at FROM event_logs "
                                          "WHERE name = ? OR ? = '' ORDER BY log_id DESC LIMIT ?",
                                          {name_, name_, limit_});
            for (const auto& row : rows)
            {
                logs.push_back(
                    LogEntry{row.Integer(0), row.Integer(1), row.Text(2), row.Text(3), row.Integer(4)});
            }
        });
    return logs;
}

// An empty optional means the key is missing, while a key stored with an empty value returns an
// empty string.
std::optional<std::string> ContentStore::Meta(const std::string& key_)
{
    std::optional<std::string> value;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query("SELECT meta_value FROM app_meta WHERE meta_key = ?", {key_});
            if (!rows.empty())
            {
                value = rows[0].Text(0);
            }
        });
    return value;
}

// Overwrites whatever the key holds, so the last writer wins; EnsureMeta is the variant where the
// first one does.
void ContentStore::SetMeta(const std::string& key_, const std::string& value_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            connection_.Exec("INSERT INTO app_meta (meta_key, meta_value) VALUES (?, ?) "
                             "ON CONFLICT (meta_key) DO UPDATE SET meta_value = excluded.meta_value",
                             {key_, value_});
        });
}

std::string ContentStore::EnsureMeta(const std::string& key_, const std::string& value_)
{
    std::string held;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Insert and read share a transaction, and the insert does nothing when the key
            // exists. If two callers offer "x" and "y" for a missing key and "x" gets in first,
            // both return "x", so they agree on one value.
            connection_.Exec(
                "INSERT INTO app_meta (meta_key, meta_value) VALUES (?, ?) ON CONFLICT (meta_key) DO NOTHING",
                {key_, value_});
            held =
                connection_.Query("SELECT meta_value FROM app_meta WHERE meta_key = ?", {key_}).at(0).Text(0);
        });
    return held;
}

// CouponEntry is reused here as a plain pair of title and uuid; no coupon is involved.
std::vector<CouponEntry> ContentStore::RankTables(const std::string& kind_)
{
    std::vector<CouponEntry> tables;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            for (const auto& row : connection_.Query(
                     "SELECT title, uuid FROM rank_tables WHERE kind = ? ORDER BY uuid", {kind_}))
            {
                tables.push_back(CouponEntry{row.Text(0), row.Text(1)});
            }
        });
    return tables;
}

void ContentStore::EnsureRankTable(const std::string& kind_, const std::string& uuid_,
                                   const std::string& table_, const std::string& column_,
                                   const std::string& title_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Can be repeated with the same uuid. The existing row stays as it is, so a changed
            // title, table or column does not reach a table that is already registered.
            connection_.Exec("INSERT INTO rank_tables (uuid, kind, table_name, column_name, title) "
                             "VALUES (?, ?, ?, ?, ?) ON CONFLICT (uuid) DO NOTHING",
                             {uuid_, kind_, table_, column_, title_});
        });
}

} // namespace backend
