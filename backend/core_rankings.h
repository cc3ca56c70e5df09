#pragma once

#include "backend/core_clock.h"
#include "backend/core_log.h"
#include "backend/store_content.h"
#include "backend/store_redis.h"
#include "backend/store_rows.h"

#include <atomic>
#include <boost/json/object.hpp>
#include <memory>
#include <mutex>
#include <string>

namespace backend
{

// The real-time ranking over "mission"."waveRank" and its periodic copy. The database is the
// truth; with Redis the reads come from a sorted set rebuilt from the database at start.
class Rankings
{
public:
    Rankings(RowStore& rows_, ContentStore& content_, std::unique_ptr<RedisRankCache> cache_,
             const Clock& clock_);

    // Creates the rank tables on first start and fills the cache.
    void Initialize();
    // False when the cache is off or another node is rebuilding it just now.
    bool RebuildCache();
    // Rebuilds the cache when it holds another number of players than the database twice in a row
    // (Redis restarted empty, or the ranking was reset by an operator).
    void CheckCache();
    void Reset();

    // Throws 400 for another table or column than the ranked one, 428 when the player has no such row.
    void Update(int64_t userId_, const std::string& table_, const std::string& column_, int64_t value_,
                const std::string& inDate_);
    boost::json::object RealtimeTables();
    boost::json::object PeriodicTables();
    // {"rows": [me], "neighbours": [...]}; throws 404 for an unknown table or when the player has no score.
    boost::json::object MyRealtimeRank(int64_t userId_, const std::string& uuid_, int range_);
    boost::json::object RealtimeTop(const std::string& uuid_, int64_t offset_, int64_t limit_);
    boost::json::object MyPeriodicRank(int64_t userId_, const std::string& uuid_, int range_);
    void SnapshotPeriodic();

    const std::string& realtimeUuid() const { return _realtimeUuid; }
    bool usesCache() const { return _cache != nullptr; }

    static constexpr const char* RANKED_TABLE = "mission";
    static constexpr const char* RANKED_COLUMN = "waveRank";

private:
    void CheckRealtime(const std::string& uuid_) const;
    // False (and the set marked for rebuild) when what Redis holds is in doubt.
    bool CacheTrusted();
    // The player's entry and neighbours from Redis; throws std::runtime_error when it is away.
    void MyRankFromCache(int64_t userId_, int range_, std::optional<RankEntry>& me_,
                         std::vector<RankEntry>& neighbours_);

    RowStore& _rows;
    ContentStore& _content;
    std::unique_ptr<RedisRankCache> _cache;
    const Clock& _clock;
    std::string _realtimeUuid;
    std::string _periodicUuid;
    // A write or read missed Redis: reads go to the database until the next check rebuilds the set.
    std::atomic<bool> _stale{false};
    // The Redis reconnects counted when the set was last rebuilt by this node.
    std::atomic<uint64_t> _trustedReconnects{0};
    LogRateLimit _cacheErrors{10, 60000};
    std::mutex _rebuildMutex;
    int _mismatches = 0;
};

} // namespace backend
