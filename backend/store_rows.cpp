/*
 * Stores players' table rows as JSON text and keeps score rankings beside them, working through
 * Read and Write callbacks on the database. A ranked score sits in three places that one Write
 * changes together: a column of the player's row, rank_scores with one entry per player, and
 * rank_counts with the number of players at each score. A rank is one plus the number of players
 * with a higher score, so equal scores share it, and live ranks are worked out from rank_counts.
 * Periodic rankings are copies taken from rank_scores and read on their own.
 */
#include "backend/store_rows.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{
std::string ForUpdate(SqlConnection& connection_)
{
    // SQLite writes are already serialised by its single writer; PostgreSQL needs the row lock.
    return connection_.dialect() == SqlDialect::POSTGRES ? " FOR UPDATE" : "";
}

// Text that does not parse, or whose top level is not an object, gives an empty object instead of
// an exception, so one unreadable row does not stop a whole List.
json::object ParseColumns(const std::string& text_)
{
    boost::system::error_code ec;
    json::value value = json::parse(text_, ec);
    return !ec && value.is_object() ? value.as_object() : json::object();
}
} // namespace

void RowStore::Insert(int64_t userId_, const std::string& table_, const std::string& inDate_,
                      const json::object& columns_, int64_t now_)
{
    // Serialised before the callback, so the Write does not last longer than the statement needs.
    std::string text = json::serialize(columns_);
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Both times start as now_. List sorts by created_at, which the updates below leave
            // alone while they move updated_at.
            connection_.Exec(
                "INSERT INTO game_rows (in_date, user_id, table_name, columns, created_at, updated_at) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {inDate_, userId_, table_, text, now_, now_});
        });
}

// Merges into the stored columns instead of replacing them: {"a":1,"b":2} updated with
// {"b":3,"c":4} becomes {"a":1,"b":3,"c":4}. A key cannot be removed this way, and a null is
// stored as a value. Returns false and writes nothing when the player has no such row in that
// table.
bool RowStore::Update(int64_t userId_, const std::string& table_, const std::string& inDate_,
                      const json::object& columns_, int64_t now_)
{
    bool found = false;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Read with the row lock where the dialect has one: two merges that started from the
            // same text would otherwise lose one another's keys.
            auto rows =
                connection_.Query("SELECT columns FROM game_rows WHERE in_date = ? AND user_id = ? AND "
                                  "table_name = ?" +
                                      ForUpdate(connection_),
                                  {inDate_, userId_, table_});
            if (rows.empty())
            {
                return;
            }
            found = true;
            json::object merged = ParseColumns(rows[0].Text(0));
            for (const auto& [key, value] : columns_)
            {
                merged[key] = value;
            }
            // Selects by in_date alone because the query above already matched player and table,
            // which relies on in_date being unique in game_rows.
            connection_.Exec("UPDATE game_rows SET columns = ?, updated_at = ? WHERE in_date = ?",
                             {json::serialize(merged), now_, inDate_});
        });
    return found;
}

std::vector<GameRow> RowStore::List(int64_t userId_, const std::string& table_, int limit_)
{
    std::vector<GameRow> result;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // in_date settles the order of rows created at the same time, so the limit cuts at the
            // same place on each call.
            auto rows =
                connection_.Query("SELECT in_date, columns, created_at, updated_at FROM game_rows "
                                  "WHERE user_id = ? AND table_name = ? ORDER BY created_at, in_date LIMIT ?",
                                  {userId_, table_, static_cast<int64_t>(limit_)});
            for (const auto& row : rows)
            {
                result.push_back(
                    GameRow{row.Text(0), ParseColumns(row.Text(1)), row.Integer(2), row.Integer(3)});
            }
        });
    return result;
}

bool RowStore::Delete(int64_t userId_, const std::string& table_, const std::string& inDate_)
{
    bool found = false;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // The player and table are part of the condition, so an in_date that belongs to
            // another player deletes nothing and gives false.
            found =
                connection_.Exec("DELETE FROM game_rows WHERE in_date = ? AND user_id = ? AND table_name = ?",
                                 {inDate_, userId_, table_}) > 0;
        });
    return found;
}

// Puts a score into the player's row and into the ranking in one Write. The previous score has to
// be read after the account lock and before rank_scores is overwritten, because the counts are
// moved from that score to the new one. Without a matching row it returns false and leaves the
// ranking untouched.
bool RowStore::UpdateRankedColumn(int64_t userId_, const std::string& table_, const std::string& inDate_,
                                  const std::string& column_, const std::string& rankUuid_, int64_t score_,
                                  int64_t now_)
{
    bool found = false;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            auto rows =
                connection_.Query("SELECT columns FROM game_rows WHERE in_date = ? AND user_id = ? AND "
                                  "table_name = ?" +
                                      ForUpdate(connection_),
                                  {inDate_, userId_, table_});
            if (rows.empty())
            {
                return;
            }
            found = true;
            json::object merged = ParseColumns(rows[0].Text(0));
            merged[column_] = score_;
            connection_.Exec("UPDATE game_rows SET columns = ?, updated_at = ? WHERE in_date = ?",
                             {json::serialize(merged), now_, inDate_});
            // The lock on the game row is not enough: the same player's score can arrive through
            // another row at the same time, and a first score has no rank_scores entry to lock
            // yet. The account row is common to all of these.
            if (connection_.dialect() == SqlDialect::POSTGRES)
            {
                // One score change of a player at a time, so the per-score counts stay exact.
                connection_.Query("SELECT 1 FROM accounts WHERE user_id = ? FOR UPDATE", {userId_});
            }
            auto previous = connection_.Query(
                "SELECT score FROM rank_scores WHERE rank_uuid = ? AND user_id = ?", {rankUuid_, userId_});
            // With an unchanged score the counts are already right, so only the time moves.
            if (!previous.empty() && previous[0].Integer(0) == score_)
            {
                connection_.Exec("UPDATE rank_scores SET updated_at = ? WHERE rank_uuid = ? AND user_id = ?",
                                 {now_, rankUuid_, userId_});
                // This leaves the callback only; found is already true, so the method still
                // reports success.
                return;
            }
            // Call it only when previous has a row, since it reads previous[0]. A count that drops
            // to zero is deleted, so that Around, stepping to the next score, lands on scores
            // somebody holds.
            auto leave = [&]
            {
                connection_.Exec(
                    "UPDATE rank_counts SET players = players - 1 WHERE rank_uuid = ? AND score = ?",
                    {rankUuid_, previous[0].Integer(0)});
                connection_.Exec("DELETE FROM rank_counts WHERE rank_uuid = ? AND score = ? AND players <= 0",
                                 {rankUuid_, previous[0].Integer(0)});
            };
            // The first player at a score creates its count row with 1, and later ones add to it.
            auto join = [&]
            {
                connection_.Exec(
                    "INSERT INTO rank_counts (rank_uuid, score, players) VALUES (?, ?, 1) "
                    "ON CONFLICT (rank_uuid, score) DO UPDATE SET players = rank_counts.players + 1",
                    {rankUuid_, score_});
            };
            // The two count rows are locked lower score first, whichever way the player moves: two
            // players swapping scores at once would otherwise wait for each other (a deadlock).
            if (previous.empty())
            {
                join();
            }
            else if (previous[0].Integer(0) < score_)
            {
                // Moving from 100 to 250 leaves 100 and then joins 250; moving from 250 to 100
                // joins 100 and then leaves 250. Either way the row for 100 is touched first.
                leave();
                join();
            }
            else
            {
                join();
                leave();
            }
            // The conflict clause keeps one entry per player and ranking: a first score is
            // inserted, a later one overwrites it.
            connection_.Exec(
                "INSERT INTO rank_scores (rank_uuid, user_id, score, updated_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (rank_uuid, user_id) DO UPDATE SET score = excluded.score, "
                "updated_at = excluded.updated_at",
                {rankUuid_, userId_, score_, now_});
        });
    return found;
}

// Adds up one row per distinct higher score instead of one per player. With 1 player at 300, 2 at
// 200 and 5 at 100, a score of 100 gives 3. COALESCE turns the null sum over no rows into 0, the
// answer for the best score. It takes the caller's connection so that it runs within the caller's
// own callback.
int64_t RowStore::CountAbove(SqlConnection& connection_, const std::string& rankUuid_, int64_t score_)
{
    auto rows = connection_.Query(
        "SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE rank_uuid = ? AND score > ?",
        {rankUuid_, score_});
    return rows.at(0).Integer(0);
}

std::optional<RankEntry> RowStore::RankOf(const std::string& rankUuid_, int64_t userId_)
{
    std::optional<RankEntry> entry;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // The inner join means that a score without an account yields no entry, the same as no
            // score at all.
            auto rows = connection_.Query(
                "SELECT r.score, a.nickname FROM rank_scores r JOIN accounts a ON a.user_id = r.user_id "
                "WHERE r.rank_uuid = ? AND r.user_id = ?",
                {rankUuid_, userId_});
            if (rows.empty())
            {
                return;
            }
            RankEntry me{userId_, rows[0].Integer(0), 0, rows[0].Text(1)};
            // Scores 300, 200, 200, 100 have 0, 1, 1 and 3 players above them, which gives ranks
            // 1, 2, 2, 4.
            me.rank = CountAbove(connection_, rankUuid_, me.score) + 1;
            entry = me;
        });
    return entry;
}

std::vector<RankEntry> RowStore::Top(const std::string& rankUuid_, int64_t offset_, int64_t limit_)
{
    std::vector<RankEntry> entries;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // The user id as second sort key fixes the order within a tie; without it,
            // neighbouring pages could repeat or miss a player.
            auto rows = connection_.Query(
                "SELECT r.user_id, r.score, a.nickname FROM rank_scores r JOIN accounts a ON a.user_id = "
                "r.user_id "
                "WHERE r.rank_uuid = ? ORDER BY r.score DESC, r.user_id ASC LIMIT ? OFFSET ?",
                {rankUuid_, limit_, offset_});
            for (size_t i = 0; i < rows.size(); ++i)
            {
                RankEntry entry{rows[i].Integer(0), rows[i].Integer(1), 0, rows[i].Text(2)};
                // A page may begin inside a tie, so its first rank cannot come from the offset.
                // With scores 300, 200, 200, 100 and offset_ 2, the page starts at the second 200,
                // whose rank is 2 and not 3. The 100 after it gets 2 + 1 + 1 = 4.
                if (i == 0)
                {
                    entry.rank = CountAbove(connection_, rankUuid_, entry.score) + 1;
                }
                else
                {
                    // Equal scores share a rank; the next lower score ranks after all of them.
                    entry.rank = entry.score == entries.back().score ? entries.back().rank
                                                                     : offset_ + static_cast<int64_t>(i) + 1;
                }
                entries.push_back(std::move(entry));
            }
        });
    return entries;
}

// Returns up to range_ neighbours on each side but not the player, unlike the rank cache's Around.
// The score and rank in me_ must be those of the live ranking, since both walks start from them
// and derive the other ranks.
std::vector<RankEntry> RowStore::Around(const std::string& rankUuid_, const RankEntry& me_, int range_)
{
    // Walked score by score through the per-score counts, so every step is one index seek even with
    // a million players: first the player's own score, then the next higher (or lower) ones.
    std::vector<RankEntry> above;
    std::vector<RankEntry> below;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // The rank of a neighbouring score follows from the player's own: one score up, the
            // players at that score leave the count above; one down, those at the current one join it.
            auto playersAt = [&](int64_t score_)
            {
                auto rows = connection_.Query(
                    "SELECT players FROM rank_counts WHERE rank_uuid = ? AND score = ?", {rankUuid_, score_});
                return rows.empty() ? int64_t{0} : rows[0].Integer(0);
            };
            // Fills into_ from the nearest neighbour outward. Upward means better places: smaller
            // user ids at the same score, then higher scores. Downward is the mirror image.
            auto collect = [&](std::vector<RankEntry>& into_, bool upward_)
            {
                int64_t score = me_.score;
                // A rank is one plus the players above, so this recovers the count for the
                // starting score. Each entry found at the current score gets countAbove + 1.
                int64_t countAbove = me_.rank - 1;
                bool sameScore = true;
                // A range_ of zero or less skips the loop and leaves the list empty.
                while (static_cast<int>(into_.size()) < range_)
                {
                    std::string sql = "SELECT r.user_id, r.score, a.nickname FROM rank_scores r JOIN "
                                      "accounts a ON a.user_id = "
                                      "r.user_id WHERE r.rank_uuid = ? AND r.score = ?";
                    std::vector<SqlValue> params = {rankUuid_, score};
                    // At the player's own score only the ids on the wanted side qualify, which
                    // also keeps the player out. Every other score is taken without an id limit.
                    if (sameScore)
                    {
                        sql += upward_ ? " AND r.user_id < ?" : " AND r.user_id > ?";
                        params.emplace_back(me_.userId);
                    }
                    // Sorted away from the player, so that LIMIT keeps the closest. Upward that
                    // means the highest ids first, because within a tie they stand last and so
                    // nearest to the worse scores.
                    sql += upward_ ? " ORDER BY r.user_id DESC LIMIT ?" : " ORDER BY r.user_id ASC LIMIT ?";
                    params.emplace_back(static_cast<int64_t>(range_ - static_cast<int>(into_.size())));
                    for (const auto& row : connection_.Query(sql, params))
                    {
                        into_.push_back(
                            RankEntry{row.Integer(0), row.Integer(1), countAbove + 1, row.Text(2)});
                    }
                    // Stops here when full, which saves looking up a next score nobody needs.
                    if (static_cast<int>(into_.size()) >= range_)
                    {
                        break;
                    }
                    auto next = connection_.Query(
                        upward_ ? "SELECT score, players FROM rank_counts WHERE rank_uuid = ? AND score > ? "
                                  "ORDER BY score ASC LIMIT 1"
                                : "SELECT score, players FROM rank_counts WHERE rank_uuid = ? AND score < ? "
                                  "ORDER BY score DESC LIMIT 1",
                        {rankUuid_, score});
                    // No score is left on this side: the top or the bottom of the ranking is
                    // reached, and the list stays shorter than range_.
                    if (next.empty())
                    {
                        break;
                    }
                    // Must run before score changes, since playersAt needs the score being left.
                    // With 1 player at 300, 2 at 200 and 5 at 100, a player at 200 starts with 1
                    // above. Going up to 300 gives 1 - 1 = 0 and rank 1; going down to 100 gives 1
                    // + 2 = 3 and rank 4.
                    countAbove = upward_ ? countAbove - next[0].Integer(1) : countAbove + playersAt(score);
                    score = next[0].Integer(0);
                    sameScore = false;
                }
            };
            collect(above, true);
            collect(below, false);
        });
    // Above were collected nearest first; the answer is best first.
    std::reverse(above.begin(), above.end());
    above.insert(above.end(), below.begin(), below.end());
    return above;
}

// Walks the ranking in user id order and continues after the last id seen instead of using an
// offset, so entries added or removed between batches do not shift the rest. Each batch is a
// separate Read, so a score changed during the walk shows the value it had when its batch was
// read.
void RowStore::ForEachScore(const std::string& rankUuid_,
                            const std::function<void(const std::vector<std::pair<int64_t, int64_t>>&)>& sink_)
{
    constexpr int64_t BATCH = 10000;
    // The query asks for ids greater than this, so starting at -1 includes id 0.
    int64_t after = -1;
    while (true)
    {
        std::vector<std::pair<int64_t, int64_t>> scores;
        _database.Read(
            [&](SqlConnection& connection_)
            {
                auto rows =
                    connection_.Query("SELECT user_id, score FROM rank_scores WHERE rank_uuid = ? AND "
                                      "user_id > ? ORDER BY user_id LIMIT ?",
                                      {rankUuid_, after, BATCH});
                for (const auto& row : rows)
                {
                    scores.emplace_back(row.Integer(0), row.Integer(1));
                }
            });
        // An empty batch ends the walk, so the sink is never handed an empty list, not even for an
        // empty ranking.
        if (scores.empty())
        {
            return;
        }
        after = scores.back().first;
        // Called outside the Read callback, so a slow sink does not prolong the database read.
        sink_(scores);
    }
}

std::string RowStore::NicknameOf(int64_t userId_)
{
    std::string nickname;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query("SELECT nickname FROM accounts WHERE user_id = ?", {userId_});
            // An unknown player leaves the name empty, which callers cannot tell from an account
            // with an empty nickname.
            if (!rows.empty())
            {
                nickname = rows[0].Text(0);
            }
        });
    return nickname;
}

void RowStore::FillNicknames(std::vector<RankEntry>& entries_)
{
    // The query below needs at least one id, and entries_[0] must exist.
    if (entries_.empty())
    {
        return;
    }
    // One placeholder per entry keeps the ids as bound values; the closing bracket is added when
    // the query runs.
    std::string sql = "SELECT user_id, nickname FROM accounts WHERE user_id IN (?";
    std::vector<SqlValue> ids = {entries_[0].userId};
    for (size_t i = 1; i < entries_.size(); ++i)
    {
        sql += ", ?";
        ids.emplace_back(entries_[i].userId);
    }
    _database.Read(
        [&](SqlConnection& connection_)
        {
            for (const auto& row : connection_.Query(sql + ")", ids))
            {
                // The rows come in no fixed order, and a user listed twice in entries_ is answered
                // by one row, so the search goes through all entries without stopping at the first
                // match. An entry without an account keeps the nickname it had.
                for (auto& entry : entries_)
                {
                    if (entry.userId == row.Integer(0))
                    {
                        entry.nickname = row.Text(1);
                    }
                }
            }
        });
}

// Sums the per-score counts instead of counting rank_scores. Both give the same number as long as
// each change to one table is made to the other in the same Write.
int64_t RowStore::ScoreCount(const std::string& rankUuid_)
{
    int64_t count = 0;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            count = connection_
                        .Query("SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE rank_uuid = ?",
                               {rankUuid_})
                        .at(0)
                        .Integer(0);
        });
    return count;
}

void RowStore::ResetRank(const std::string& rankUuid_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Both tables are emptied in one Write: counts left behind would still be added up by
            // CountAbove and push the new ranks down. The score columns in game_rows and the
            // periodic copies stay.
            connection_.Exec("DELETE FROM rank_scores WHERE rank_uuid = ?", {rankUuid_});
            connection_.Exec("DELETE FROM rank_counts WHERE rank_uuid = ?", {rankUuid_});
        });
}

void RowStore::SnapshotPeriodic(const std::string& sourceUuid_, const std::string& periodicUuid_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Removing the old copy first lets a repeated snapshot replace it instead of adding to
            // it.
            connection_.Exec("DELETE FROM periodic_ranks WHERE rank_uuid = ?", {periodicUuid_});
            // position is a running number without ties, so 300, 200, 200 get 1, 2, 3; it serves
            // to cut out neighbours, while shared ranks are counted from the scores on reading.
            // The cast gives a type to a placeholder that stands alone in the select list, where
            // no comparison supplies one.
            connection_.Exec("INSERT INTO periodic_ranks (rank_uuid, user_id, position, score) "
                             "SELECT CAST(? AS TEXT), user_id, ROW_NUMBER() OVER (ORDER BY score DESC, "
                             "user_id ASC), score "
                             "FROM rank_scores WHERE rank_uuid = ?",
                             {periodicUuid_, sourceUuid_});
        });
}

std::optional<RankEntry> RowStore::PeriodicRankOf(const std::string& periodicUuid_, int64_t userId_)
{
    std::optional<RankEntry> entry;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // rank_counts covers live rankings only, so the players above are counted from the
            // snapshot's own rows. Ties share a rank here as well.
            auto rows = connection_.Query(
                "SELECT p.score, a.nickname, (SELECT COUNT(*) FROM periodic_ranks q WHERE q.rank_uuid = "
                "p.rank_uuid "
                "AND q.score > p.score) FROM periodic_ranks p JOIN accounts a ON a.user_id = p.user_id "
                "WHERE p.rank_uuid = ? AND p.user_id = ?",
                {periodicUuid_, userId_});
            if (!rows.empty())
            {
                entry = RankEntry{userId_, rows[0].Integer(0), rows[0].Integer(2) + 1, rows[0].Text(1)};
            }
        });
    return entry;
}

// Takes only the user id from me_ and looks the position up in the snapshot. Like the live Around
// it leaves the player out, and the order is best first.
std::vector<RankEntry> RowStore::PeriodicAround(const std::string& periodicUuid_, const RankEntry& me_,
                                                int range_)
{
    std::vector<RankEntry> entries;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto position =
                connection_.Query("SELECT position FROM periodic_ranks WHERE rank_uuid = ? AND user_id = ?",
                                  {periodicUuid_, me_.userId});
            // A player who was not in the ranking when the copy was taken has no neighbours, so
            // the list stays empty.
            if (position.empty())
            {
                return;
            }
            int64_t at = position[0].Integer(0);
            // Positions start at 1, so a window reaching past either end just matches fewer rows.
            // Position 2 with range_ 3 asks for -1 to 5 and finds 1, 3, 4 and 5 when that many
            // players exist.
            auto rows = connection_.Query(
                "SELECT p.user_id, p.score, a.nickname, (SELECT COUNT(*) FROM periodic_ranks q WHERE "
                "q.rank_uuid = "
                "p.rank_uuid AND q.score > p.score) FROM periodic_ranks p JOIN accounts a ON a.user_id = "
                "p.user_id "
                "WHERE p.rank_uuid = ? AND p.position BETWEEN ? AND ? AND p.user_id <> ? ORDER BY p.position",
                {periodicUuid_, at - range_, at + range_, me_.userId});
            for (const auto& row : rows)
            {
                entries.push_back(RankEntry{row.Integer(0), row.Integer(1), row.Integer(3) + 1, row.Text(2)});
            }
        });
    return entries;
}

} // namespace backend
