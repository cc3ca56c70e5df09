/*
 * Keeps accounts, their sessions and their nicknames in SQL tables. Each method does its work in a
 * single Read or Write callback on the shared Database, and results leave the callback through
 * locals captured by reference. CreateCustom and SetNickname let the table constraints decide
 * about duplicates: they catch the constraint error outside Write, when the transaction is already
 * undone, and turn it into a 409. Lookups that find nothing return an empty optional. The current
 * time is passed in by the caller.
 */
#include "backend/store_accounts.h"

#include "backend/core_failure.h"

namespace backend
{

namespace
{
// Reads the cells by position, so the indexes must follow the order of ACCOUNT_COLUMNS. NULL
// arrives as an empty string, which is how an account without a nickname looks to callers.
AccountRecord ToRecord(const SqlRow& row_)
{
    AccountRecord record;
    record.userId = row_.Integer(0);
    record.loginId = row_.Text(1);
    record.passwordHash = row_.Text(2);
    record.federation = row_.Text(3);
    record.nickname = row_.Text(4);
    record.createdAt = row_.Integer(5);
    return record;
}

// Find and FindByLogin both select this list. A new column belongs at the end, together with a
// line in ToRecord; inserting one in the middle shifts the indexes there.
constexpr const char* ACCOUNT_COLUMNS = "user_id, login_id, password_hash, federation, nickname, created_at";
} // namespace

int64_t AccountStore::CreateCustom(const std::string& loginId_, const std::string& passwordHash_,
                                   int64_t now_)
{
    int64_t userId = 0;
    try
    {
        _database.Write(
            [&](SqlConnection& connection_)
            {
                auto rows = connection_.Query("INSERT INTO accounts (login_id, password_hash, created_at) "
                                              "VALUES (?, ?, ?) RETURNING user_id",
                                              {loginId_, passwordHash_, now_});
                userId = rows.at(0).Integer(0);
            });
    }
    catch (const SqlConstraintError&)
    {
        // Any unique violation of this insert is reported as a taken id, so another unique column
        // filled here would need to be told apart.
        throw Failure(409, "id_taken", "this id is already registered");
    }
    return userId;
}

std::optional<AccountRecord> AccountStore::FindByLogin(const std::string& loginId_)
{
    std::optional<AccountRecord> record;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query(
                std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE login_id = ?", {loginId_});
            if (!rows.empty())
            {
                record = ToRecord(rows[0]);
            }
        });
    return record;
}

int64_t AccountStore::FindOrCreateFederated(const std::string& federation_, const std::string& subject_,
                                            int64_t now_)
{
    int64_t userId = 0;
    _database.Write(
        [&](SqlConnection& connection_)
        {
            // Inserting before reading lets two simultaneous first sign-ins end with the same
            // account, where a lookup first could find nothing in both. An existing account keeps
            // its created_at. The SELECT is needed because a skipped insert yields no user_id.
            connection_.Exec(
                "INSERT INTO accounts (federation, federated_subject, created_at) VALUES (?, ?, ?) "
                "ON CONFLICT (federation, federated_subject) DO NOTHING",
                {federation_, subject_, now_});
            auto rows = connection_.Query(
                "SELECT user_id FROM accounts WHERE federation = ? AND federated_subject = ?",
                {federation_, subject_});
            userId = rows.at(0).Integer(0);
        });
    return userId;
}

std::optional<AccountRecord> AccountStore::Find(int64_t userId_)
{
    std::optional<AccountRecord> record;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            auto rows = connection_.Query(
                std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE user_id = ?", {userId_});
            if (!rows.empty())
            {
                record = ToRecord(rows[0]);
            }
        });
    return record;
}

void AccountStore::CreateSession(const std::string& tokenHash_, int64_t userId_, int64_t expiresAt_)
{
    _database.Write(
        [&](SqlConnection& connection_)
        {
            connection_.Exec("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
                             {tokenHash_, userId_, expiresAt_});
        });
}

std::optional<int64_t> AccountStore::FindSession(const std::string& tokenHash_, int64_t now_)
{
    std::optional<int64_t> userId;
    _database.Read(
        [&](SqlConnection& connection_)
        {
            // The expiry moment itself no longer counts: a session with expires_at 100 is found at
            // 99 but not at 100. DeleteExpiredSessions uses the exact opposite test, so it never
            // removes a session that is still found here.
            auto rows = connection_.Query(
                "SELECT user_id FROM sessions WHERE token_hash = ? AND expires_at > ?", {tokenHash_, now_});
            if (!rows.empty())
            {
                userId = rows[0].Integer(0);
            }
        });
    return userId;
}

int64_t AccountStore::DeleteExpiredSessions(int64_t now_)
{
    int64_t removed = 0;
    _database.Write([&](SqlConnection& connection_)
                    { removed = connection_.Exec("DELETE FROM sessions WHERE expires_at <= ?", {now_}); });
    return removed;
}

// The answer can be outdated by the time it is used, since another account may take the name in
// between. The constraint behind SetNickname has the final word.
bool AccountStore::NicknameTaken(const std::string& nickname_)
{
    bool taken = false;
    _database.Read(
        [&](SqlConnection& connection_)
        { taken = !connection_.Query("SELECT 1 FROM accounts WHERE nickname = ?", {nickname_}).empty(); });
    return taken;
}

void AccountStore::SetNickname(int64_t userId_, const std::string& nickname_, bool create_)
{
    try
    {
        _database.Write(
            [&](SqlConnection& connection_)
            {
                std::string sql = "UPDATE accounts SET nickname = ? WHERE user_id = ?";
                // The check is part of the UPDATE, so two racing first choices cannot both
                // succeed: the later one finds a nickname set, changes 0 rows and gets the 409
                // below.
                if (create_)
                {
                    sql += " AND nickname IS NULL";
                }
                if (connection_.Exec(sql, {nickname_, userId_}) == 0)
                {
                    throw Failure(409, "nickname_exists", "this account already has a nickname");
                }
            });
    }
    catch (const SqlConstraintError&)
    {
        throw Failure(409, "nickname_taken", "this nickname is taken");
    }
}

} // namespace backend
