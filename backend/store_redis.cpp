/*
 * Keeps each ranking in a Redis sorted set and answers rank questions from it over the pooled
 * connections. Two helpers encode the score and the member on every write, and reads decode the
 * replies, so callers see plain scores and ids. A rebuild takes a lease key, fills a side set
 * whose key ends in ":building", then swaps that set in; score changes made while the lease exists
 * go to both sets. Live updates and the end of a rebuild run as Lua scripts, which Redis executes
 * without letting other commands in between.
 */
#include "backend/store_redis.h"

#include <fmt/format.h>
#include <stdexcept>

namespace backend
{

namespace
{
// Scores are stored negated and members as zero-padded ids, so ascending order (ZRANGE, ZRANK) is
// best first with equal scores by user id: the same order as the database answers.
std::string Member(int64_t userId_)
{
    // Redis orders equal scores by comparing members as bytes, where a bare "10" comes before "9".
    // Padding to twenty digits makes byte order equal to numeric order.
    return fmt::format("{0:020d}", userId_);
}

std::string StoredScore(int64_t score_)
{
    return std::to_string(-score_);
}

int64_t ReadScore(const std::string& text_)
{
    // Redis sends a score as the text of a double, which can carry an exponent when large, so it
    // is parsed as one before the sign is turned back: "-1500" gives 1500.
    return -static_cast<int64_t>(std::stod(text_));
}
} // namespace

void RedisRankCache::Clear(const std::string& rankUuid_)
{
    _pool.Command({"DEL", Key(rankUuid_)});
}

void RedisRankCache::AddMany(const std::string& rankUuid_,
                             const std::vector<std::pair<int64_t, int64_t>>& scores_)
{
    // Redis rejects a ZADD without any pair, and Command would turn that into an exception.
    if (scores_.empty())
    {
        return;
    }
    std::vector<std::string> args = {"ZADD", Key(rankUuid_)};
    for (const auto& [userId, score] : scores_)
    {
        // ZADD wants the score before the member, the reverse of the pair's own order.
        args.push_back(StoredScore(score));
        args.push_back(Member(userId));
    }
    _pool.Command(args);
}

void RedisRankCache::Set(const std::string& rankUuid_, int64_t userId_, int64_t score_)
{
    // The lease check shares a script with both writes, so a rebuild cannot finish between them. A
    // score lands in the building set before the swap, or in the live set after it.
    static const char* script = R"lua(
redis.call('ZADD', KEYS[1], ARGV[1], ARGV[2])
if redis.call('EXISTS', KEYS[3]) == 1 then redis.call('ZADD', KEYS[2], ARGV[1], ARGV[2]) end
return 0
)lua";
    _pool.Command({"EVAL", script, "3", Key(rankUuid_), Key(rankUuid_) + ":building",
                   Key(rankUuid_) + ":rebuilding", StoredScore(score_), Member(userId_)});
}

bool RedisRankCache::BeginRebuild(const std::string& rankUuid_, const std::string& token_)
{
    // The lease outlives any rebuild; a node that dies mid-rebuild frees it by its expiry.
    if (_pool.Command({"SET", Key(rankUuid_) + ":rebuilding", token_, "NX", "PX", "600000"}).kind !=
        RedisValue::Kind::TEXT)
    {
        return false;
    }
    // A rebuild whose lease expired may have left a half-filled set; its old members would
    // otherwise mix with the new ones.
    _pool.Command({"DEL", Key(rankUuid_) + ":building"});
    return true;
}

// The token is compared first, so a caller whose lease has expired and passed to another node
// changes nothing. The lease goes last, within the same script as the swap.
void RedisRankCache::FinishRebuild(const std::string& rankUuid_, const std::string& token_)
{
    // RENAME refuses a missing key; an empty ranking is simply no key.
    static const char* script = R"lua(
if redis.call('GET', KEYS[3]) ~= ARGV[1] then return 0 end
if redis.call('EXISTS', KEYS[2]) == 1 then redis.call('RENAME', KEYS[2], KEYS[1]) else redis.call('DEL', KEYS[1]) end
redis.call('DEL', KEYS[3])
return 1
)lua";
    _pool.Command({"EVAL", script, "3", Key(rankUuid_), Key(rankUuid_) + ":building",
                   Key(rankUuid_) + ":rebuilding", token_});
}

void RedisRankCache::AbandonRebuild(const std::string& rankUuid_, const std::string& token_)
{
    static const char* script = R"lua(
if redis.call('GET', KEYS[2]) ~= ARGV[1] then return 0 end
redis.call('DEL', KEYS[1], KEYS[2])
return 1
)lua";
    _pool.Command(
        {"EVAL", script, "2", Key(rankUuid_) + ":building", Key(rankUuid_) + ":rebuilding", token_});
}

std::optional<int64_t> RedisRankCache::Score(const std::string& rankUuid_, int64_t userId_)
{
    RedisValue reply = _pool.Command({"ZSCORE", Key(rankUuid_), Member(userId_)});
    // A player missing from the set, or a missing set, answers nil and so becomes nullopt.
    return reply.kind == RedisValue::Kind::TEXT ? std::optional(ReadScore(reply.text)) : std::nullopt;
}

int64_t RedisRankCache::CountAbove(const std::string& rankUuid_, int64_t score_)
{
    // The opening parenthesis makes the bound exclusive. With -300, -200 and -100 stored, a score_
    // of 200 counts from -inf up to but not including -200, which gives 1.
    return _pool.Command({"ZCOUNT", Key(rankUuid_), "-inf", fmt::format("({0}", -score_)}).integer;
}

std::vector<std::pair<int64_t, int64_t>> RedisRankCache::Range(const std::string& rankUuid_, int64_t start_,
                                                               int64_t stop_)
{
    RedisValue reply = _pool.Command(
        {"ZRANGE", Key(rankUuid_), std::to_string(start_), std::to_string(stop_), "WITHSCORES"});
    std::vector<std::pair<int64_t, int64_t>> entries;
    for (size_t i = 0; i + 1 < reply.items.size(); i += 2)
    {
        // WITHSCORES answers a flat list of member, score, member, score. stoll reads base ten, so
        // the padding zeros do no harm.
        entries.emplace_back(std::stoll(reply.items[i].text), ReadScore(reply.items[i + 1].text));
    }
    return entries;
}

std::optional<int64_t> RedisRankCache::Position(const std::string& rankUuid_, int64_t userId_)
{
    RedisValue reply = _pool.Command({"ZRANK", Key(rankUuid_), Member(userId_)});
    // ZRANK starts at 0 and gives tied players different positions, whereas CountAbove gives them
    // the same number.
    return reply.kind == RedisValue::Kind::INTEGER ? std::optional(reply.integer) : std::nullopt;
}

std::optional<std::vector<RedisRankCache::Placed>> RedisRankCache::Around(const std::string& rankUuid_,
                                                                          int64_t userId_, int range_)
{
    // Stored scores are negated: "above" a score counts the members stored strictly below it.
    static const char* script = R"lua(
local position = redis.call('ZRANK', KEYS[1], ARGV[1])
if not position then return false end
local range = tonumber(ARGV[2])
local entries = redis.call('ZRANGE', KEYS[1], math.max(0, position - range), position + range, 'WITHSCORES')
local out = {}
for i = 1, #entries, 2 do
  out[#out + 1] = entries[i]
  out[#out + 1] = entries[i + 1]
  out[#out + 1] = redis.call('ZCOUNT', KEYS[1], '-inf', '(' .. entries[i + 1])
end
return out
)lua";
    RedisValue reply = _pool.Command(
        {"EVAL", script, "1", Key(rankUuid_), Member(userId_), std::to_string(std::max(0, range_))});
    // A Lua false reaches the client as nil, so a reply that is not a list means the player is not
    // in the set.
    if (reply.kind != RedisValue::Kind::LIST)
    {
        return std::nullopt;
    }
    std::vector<Placed> placed;
    for (size_t i = 0; i + 2 < reply.items.size(); i += 3)
    {
        placed.push_back(Placed{std::stoll(reply.items[i].text), ReadScore(reply.items[i + 1].text),
                                reply.items[i + 2].integer});
    }
    return placed;
}

int64_t RedisRankCache::Size(const std::string& rankUuid_)
{
    return _pool.Command({"ZCARD", Key(rankUuid_)}).integer;
}

} // namespace backend
