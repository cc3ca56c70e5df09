/*
 * Keeps submitted ranking scores in rank_submissions while they wait for a decision. Insert adds a
 * pending row, Claim leases pending rows to a verifier for a limited time, and Decide closes a row
 * with a status and a reason. The status column links these steps: each acts on pending rows only,
 * so a row that was superseded or decided is not handed out or decided again. Find, LatestPending
 * and List only read.
 */
#include "backend/store_submissions.h"

namespace backend
{

namespace
{

// The order must match the indexes in FromRow; List spells out its own list in the same order.
constexpr const char* columns = "submission_id, user_id, rank_uuid, in_date, score, game_version, replay, "
                                "status, reason, created_at";

// Maps cells by position only: index 4 is the score and index 9 the creation time. A column added
// in the middle shifts all those after it.
Submission FromRow(const SqlRow& row_)
{
    return Submission{row_.Integer(0), row_.Integer(1), row_.Text(2), row_.Text(3), row_.Integer(4),
                      row_.Text(5),    row_.Text(6),    row_.Text(7), row_.Text(8), row_.Integer(9)};
}

} // namespace

// Returns the new id, or 0 with nothing written when the player has no such row in table_. The
// check, the superseding and the insert share one transaction, so a failed insert also leaves the
// earlier submission pending.
int64_t SubmissionStore::Insert(const Submission& submission_, const std::string& table_, int64_t now_)
{
    int64_t id = 0;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            if (connection_
                    .Query("SELECT 1 FROM game_rows WHERE in_date = ? AND user_id = ? AND table_name = ?",
                           {submission_.inDate, submission_.userId, table_})
                    .empty())
            {
                return;
            }
            if (connection_.dialect() == SqlDialect::POSTGRES)
            {
                // One submission of a player at a time, so only one of them stays pending.
                connection_.Query("SELECT 1 FROM accounts WHERE user_id = ? FOR UPDATE",
                                  {submission_.userId});
            }
            // Must run before the insert, or the new row would match and be superseded as well.
            // Only the same player's pending row in the same ranking is affected.
            connection_.Exec("UPDATE rank_submissions SET status = ?, decided_at = ? WHERE user_id = ? AND "
                             "rank_uuid = ? AND status = ?",
                             {superseded, now_, submission_.userId, submission_.rankUuid, pending});
            // A claimed_until of 0 marks the row as unleased, so the next Claim for its game
            // version can take it.
            id = connection_
                     .Query("INSERT INTO rank_submissions (user_id, rank_uuid, in_date, score, game_version, "
                            "replay, status, reason, claimed_until, created_at, decided_at) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, '', 0, ?, 0) RETURNING submission_id",
                            {submission_.userId, submission_.rankUuid, submission_.inDate, submission_.score,
                             submission_.gameVersion, submission_.replay, pending, now_})
                     .at(0)
                     .Integer(0);
        });
    return id;
}

// Hands out the oldest pending submissions of one game version and leases them until leaseUntil_.
// With now_ 1000 and a lease until 1060, a call at 1030 skips the row, and one at 1060 takes it
// again if it is still pending. Work abandoned by a verifier thus comes back without any cleanup.
std::vector<Submission> SubmissionStore::Claim(const std::string& gameVersion_, int limit_, int64_t now_,
                                               int64_t leaseUntil_)
{
    std::vector<Submission> claimed;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Verifiers claiming at once on PostgreSQL each take other rows instead of waiting.
            const std::string lock =
                connection_.dialect() == SqlDialect::POSTGRES ? " FOR UPDATE SKIP LOCKED" : "";
            for (const auto& row :
                 connection_.Query(std::string("SELECT ") + columns +
                                       " FROM rank_submissions WHERE status = ? AND game_version = ? AND "
                                       "claimed_until <= ? "
                                       "ORDER BY submission_id LIMIT ?" +
                                       lock,
                                   {pending, gameVersion_, now_, static_cast<int64_t>(limit_)}))
            {
                claimed.push_back(FromRow(row));
                // Done in the same transaction as the select, so no other claim can take the row
                // between the two.
                connection_.Exec("UPDATE rank_submissions SET claimed_until = ? WHERE submission_id = ?",
                                 {leaseUntil_, claimed.back().id});
            }
        });
    return claimed;
}

// Finds a submission in any status, replay included; empty when the id is unknown.
std::optional<Submission> SubmissionStore::Find(int64_t id_)
{
    std::optional<Submission> found;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query(
                std::string("SELECT ") + columns + " FROM rank_submissions WHERE submission_id = ?", {id_});
            if (!rows.empty())
            {
                found = FromRow(rows[0]);
            }
        });
    return found;
}

// The first decision wins. The update matches only a pending row, so a second call, an unknown id
// or a superseded submission changes nothing and returns false. The lease is not looked at: a
// verifier whose lease has run out can still decide while the row is pending.
bool SubmissionStore::Decide(int64_t id_, const std::string& status_, const std::string& reason_,
                             int64_t now_)
{
    bool decided = false;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            decided = connection_.Exec("UPDATE rank_submissions SET status = ?, reason = ?, decided_at = ? "
                                       "WHERE submission_id = ? AND status = ?",
                                       {status_, reason_, now_, id_, pending}) > 0;
        });
    return decided;
}

// The highest id counts as the latest. Leased rows are included, since a claim leaves the status
// pending.
std::optional<Submission> SubmissionStore::LatestPending(int64_t userId_, const std::string& rankUuid_)
{
    std::optional<Submission> found;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows =
                connection_.Query(std::string("SELECT ") + columns +
                                      " FROM rank_submissions WHERE user_id = ? AND rank_uuid = ? AND "
                                      "status = ? ORDER BY submission_id DESC LIMIT 1",
                                  {userId_, rankUuid_, pending});
            if (!rows.empty())
            {
                found = FromRow(rows[0]);
            }
        });
    return found;
}

// Lists newest first; an empty status_ means submissions of every status.
std::vector<Submission> SubmissionStore::List(const std::string& status_, int64_t limit_)
{
    std::vector<Submission> found;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // A constant takes the place of the replay at index 6, so the listing does not load
            // replays while the other cells keep the positions FromRow expects. Use Find when the
            // replay is needed.
            const std::string select =
                "SELECT submission_id, user_id, rank_uuid, in_date, score, game_version, "
                "'', status, reason, created_at FROM rank_submissions ";
            auto rows =
                status_.empty()
                    ? connection_.Query(select + "ORDER BY submission_id DESC LIMIT ?", {limit_})
                    : connection_.Query(select + "WHERE status = ? ORDER BY submission_id DESC LIMIT ?",
                                        {status_, limit_});
            for (const auto& row : rows)
            {
                found.push_back(FromRow(row));
            }
        });
    return found;
}

} // namespace backend
