#pragma once

#include "backend/core_accounts.h"
#include "backend/core_content.h"
#include "backend/core_game_data.h"
#include "backend/core_games_service.h"
#include "backend/core_rankings.h"
#include "backend/core_settings.h"
#include "backend/core_submissions.h"
#include "backend/store_accounts.h"
#include "backend/store_content.h"
#include "backend/store_database.h"
#include "backend/store_redis_pool.h"
#include "backend/store_rows.h"
#include "backend/store_submissions.h"

#include <memory>

namespace backend
{

// The whole service, wired from its settings: storage first, then the logic over it. The HTTP
// layer and the admin commands both work through this.
class Backend
{
public:
    // Opens the database (PostgreSQL when a URL is set, else SQLite in the data folder), applies
    // migrations and, with `withCache_`, connects Redis and rebuilds the rank cache.
    Backend(const Settings& settings_, bool withCache_, const Clock& clock_ = Clock::System());

    const Settings& settings() const { return _settings; }
    const Clock& clock() const { return _clock; }
    Database& database() { return *_database; }
    AccountStore& accountStore() { return _accountStore; }
    RowStore& rowStore() { return _rowStore; }
    ContentStore& contentStore() { return _contentStore; }
    Accounts& accounts() { return *_accounts; }
    GameData& gameData() { return _gameData; }
    Content& content() { return _content; }
    Rankings& rankings() { return *_rankings; }
    RankSubmissions& submissions() { return *_submissions; }
    SubmissionStore& submissionStore() { return _submissionStore; }
    // Null when no signing key is set.
    GamesService* gamesService() { return _gamesService.get(); }

private:
    Settings _settings;
    const Clock& _clock;
    std::unique_ptr<Database> _database;
    AccountStore _accountStore;
    RowStore _rowStore;
    ContentStore _contentStore;
    SubmissionStore _submissionStore;
    PasswordHasher _hasher;
    std::unique_ptr<RedisPool> _redis;
    std::unique_ptr<SignInThrottle> _throttle;
    std::unique_ptr<Accounts> _accounts;
    GameData _gameData;
    Content _content;
    std::unique_ptr<Rankings> _rankings;
    std::unique_ptr<RankSubmissions> _submissions;
    std::unique_ptr<GamesService> _gamesService;
};

} // namespace backend
