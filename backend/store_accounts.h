#pragma once

#include "backend/store_database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace backend
{

struct AccountRecord
{
    int64_t userId = 0;
    std::string loginId;
    std::string passwordHash;
    std::string federation;
    std::string nickname;
    int64_t createdAt = 0;
};

// Accounts, sessions and nicknames.
class AccountStore
{
public:
    explicit AccountStore(Database& database_) : _database(database_) {}

    // Throws Failure 409 when the login id is taken.
    int64_t CreateCustom(const std::string& loginId_, const std::string& passwordHash_, int64_t now_);
    std::optional<AccountRecord> FindByLogin(const std::string& loginId_);
    // The account of a federated subject, created on first sign-in.
    int64_t FindOrCreateFederated(const std::string& federation_, const std::string& subject_, int64_t now_);
    std::optional<AccountRecord> Find(int64_t userId_);

    void CreateSession(const std::string& tokenHash_, int64_t userId_, int64_t expiresAt_);
    // The user of an unexpired session.
    std::optional<int64_t> FindSession(const std::string& tokenHash_, int64_t now_);
    int64_t DeleteExpiredSessions(int64_t now_);

    bool NicknameTaken(const std::string& nickname_);
    // `create_` refuses (409) when the account already has a nickname. Throws 409 when taken by another.
    void SetNickname(int64_t userId_, const std::string& nickname_, bool create_);

private:
    Database& _database;
};

} // namespace backend
