#pragma once

#include "backend/store_redis_pool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend
{

// A ranking held in one Redis sorted set per rank table (member: user id, score: the score). Only a
// cache: the database keeps the truth and the set is rebuilt from it at start.
class RedisRankCache
{
public:
    // Keys are `prefix_` + "rank:" + the rank table's id.
    RedisRankCache(RedisPool& pool_, std::string prefix_) : _pool(pool_), _prefix(std::move(prefix_)) {}

    void Clear(const std::string& rankUuid_);
    void AddMany(const std::string& rankUuid_, const std::vector<std::pair<int64_t, int64_t>>& scores_);
    // Also into the set being rebuilt, when some node rebuilds it.
    void Set(const std::string& rankUuid_, int64_t userId_, int64_t score_);

    // A rebuild from the database, by one node at a time across all nodes: Begin (false when another
    // node holds it), fill with AddMany(rankUuid_ + ":building", ...), then Finish swaps the filled set
    // in; Abandon drops it. Scores set meanwhile reach both sets.
    bool BeginRebuild(const std::string& rankUuid_, const std::string& token_);
    void FinishRebuild(const std::string& rankUuid_, const std::string& token_);
    void AbandonRebuild(const std::string& rankUuid_, const std::string& token_);
    std::optional<int64_t> Score(const std::string& rankUuid_, int64_t userId_);
    // Players with a score strictly above `score_`.
    int64_t CountAbove(const std::string& rankUuid_, int64_t score_);
    // (user id, score) from position `start_` to `stop_` (0-based, inclusive), best first.
    std::vector<std::pair<int64_t, int64_t>> Range(const std::string& rankUuid_, int64_t start_,
                                                   int64_t stop_);
    std::optional<int64_t> Position(const std::string& rankUuid_, int64_t userId_);

    struct Placed
    {
        int64_t userId;
        int64_t score;
        int64_t above; // players with a higher score
    };
    // The player and up to `range_` entries on each side (best first, the player among them), in one
    // round trip; nullopt when the player has no score.
    std::optional<std::vector<Placed>> Around(const std::string& rankUuid_, int64_t userId_, int range_);
    int64_t Size(const std::string& rankUuid_);

private:
    std::string Key(const std::string& rankUuid_) const { return _prefix + "rank:" + rankUuid_; }

    RedisPool& _pool;
    std::string _prefix;
};

} // namespace backend
