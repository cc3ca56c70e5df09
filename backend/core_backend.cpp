/*
 * Opens storage and builds the service on top of it, each object after those it refers to.
 * Migrations come first in the constructor body, so the later steps find a current schema. Then
 * come the optional signer and verifier, the optional Redis pool, the throttle and accounts, and
 * last the rankings with the submissions that use them. An exception in any step leaves the
 * constructor, so no half-built backend exists.
 */
#include "backend/core_backend.h"

#include "backend/core_log.h"
#include "backend/store_redis.h"
#include "backend/store_schema.h"

#include <stdexcept>

namespace backend
{

namespace
{
std::unique_ptr<Database> OpenDatabase(const Settings& settings_)
{
    if (!settings_.postgresUrl.empty())
    {
        // The size follows the worker count but is never below two: 1 worker gives 2, 32 give 32.
        return Database::OpenPostgres(settings_.postgresUrl, settings_.postgresSchema,
                                      std::max(2, settings_.workers));
    }
    return Database::OpenSqlite(settings_.dataDir, settings_.sqliteSynchronous,
                                std::max(2, settings_.workers));
}

// The error names the setting but not its value, which keeps key material out of messages and
// logs.
std::string DecodeKey(const std::string& base64_, const char* name_)
{
    auto raw = Crypto::FromBase64(base64_);
    if (!raw)
    {
        throw std::invalid_argument(std::string(name_) + " is not Base64");
    }
    return *raw;
}
} // namespace

// Members are built in the order the class declares them, so the database must stay above the
// stores, and the stores above _gameData and _content. The settings are copied, but the clock is
// held by reference and must outlive the backend.
Backend::Backend(const Settings& settings_, bool withCache_, const Clock& clock_)
    : _settings(settings_), _clock(clock_), _database(OpenDatabase(settings_)), _accountStore(*_database),
      _rowStore(*_database), _contentStore(*_database), _submissionStore(*_database),
      _hasher(settings_.passwordOpsLimit, settings_.passwordMemLimit),
      _gameData(_rowStore, _contentStore, _clock), _content(_contentStore, _clock)
{
    for (const auto& name : Schema::Migrate(*_database))
    {
        Log::Info("applied migration {0}", name);
    }

    std::unique_ptr<IdTokenSigner> signer;
    if (!_settings.gamesServiceSigningKey.empty())
    {
        signer = std::make_unique<IdTokenSigner>(
            DecodeKey(_settings.gamesServiceSigningKey, "games_service_signing_key"),
            _settings.gamesServiceIssuer, _settings.gamesServiceAudience,
            _settings.gamesServiceTokenTtlSeconds);
    }
    // A configured public key wins, else the signer's own is used. With neither, no verifier is
    // made and federated sign-in answers 503. A public key alone lets this node check tokens
    // without issuing them.
    std::string verifyKey = _settings.gamesServicePublicKey.empty()
                                ? (signer ? signer->publicKey() : std::string())
                                : DecodeKey(_settings.gamesServicePublicKey, "games_service_public_key");
    std::unique_ptr<IdTokenVerifier> verifier;
    if (!verifyKey.empty())
    {
        verifier = std::make_unique<IdTokenVerifier>(verifyKey, _settings.gamesServiceIssuer,
                                                     _settings.gamesServiceAudience);
    }
    // Must follow the choice of verifyKey, because the move leaves signer null.
    if (signer)
    {
        _gamesService = std::make_unique<GamesService>(std::move(signer), _clock);
    }
    // With Redis the throttle counts and the rank cache are shared by every node.
    if (withCache_ && !_settings.redisAddr.empty())
    {
        _redis = std::make_unique<RedisPool>(_settings.redisAddr, _settings.redisPassword,
                                             std::max(2, _settings.workers));
    }
    // Widened before multiplying: 3000000 seconds are 3000000000 ms, more than a 32-bit int holds.
    ThrottleCounts::Limits limits{_settings.throttleAccountFailures, _settings.throttleAddressFailures,
                                  static_cast<int64_t>(_settings.throttleWindowSeconds) * 1000};
    std::unique_ptr<ThrottleCounts> counts;
    if (_redis)
    {
        counts = std::make_unique<RedisThrottleCounts>(limits, *_redis, _settings.redisPrefix);
    }
    else
    {
        counts = std::make_unique<MemoryThrottleCounts>(limits);
    }
    _throttle = std::make_unique<SignInThrottle>(std::move(counts), _clock);
    _accounts = std::make_unique<Accounts>(_accountStore, _hasher, *_throttle, _settings.sessionTtlMs,
                                           std::move(verifier), _clock);

    // Stays null without Redis, so Rankings has to work with no cache.
    std::unique_ptr<RedisRankCache> cache;
    if (_redis)
    {
        cache = std::make_unique<RedisRankCache>(*_redis, _settings.redisPrefix);
    }
    _rankings = std::make_unique<Rankings>(_rowStore, _contentStore, std::move(cache), _clock);
    // Needs the migrated tables and the cache, and runs before the submissions get a reference to
    // the rankings.
    _rankings->Initialize();
    _submissions = std::make_unique<RankSubmissions>(_submissionStore, *_rankings, _settings.replayLimit,
                                                     _settings.replayLeaseMs, _clock);
}

} // namespace backend
