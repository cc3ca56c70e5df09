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
    return fmt::format("{0:020d}", userId_);
}

std::string StoredScore(int64_t score_)
{
    return std::to_string(-score_);
}

int64_t ReadScore(const std::string& text_)
{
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
    if (scores_.empty())
    {
        return;
    }
    std::vector<std::string> args = {"ZADD", Key(rankUuid_)};
    for (const auto& [userId, score] : scores_)
    {
        args.push_back(StoredScore(score));
        args.push_back(Member(userId));
    }
    _pool.Command(args);
}

void RedisRankCache::Set(const std::string& rankUuid_, int64_t userId_, int64_t score_)
{
    _pool.Command({"ZADD", Key(rankUuid_), StoredScore(score_), Member(userId_)});
}

std::optional<int64_t> RedisRankCache::Score(const std::string& rankUuid_, int64_t userId_)
{
    RedisValue reply = _pool.Command({"ZSCORE", Key(rankUuid_), Member(userId_)});
    return reply.kind == RedisValue::Kind::TEXT ? std::optional(ReadScore(reply.text)) : std::nullopt;
}

int64_t RedisRankCache::CountAbove(const std::string& rankUuid_, int64_t score_)
{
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
        entries.emplace_back(std::stoll(reply.items[i].text), ReadScore(reply.items[i + 1].text));
    }
    return entries;
}

std::optional<int64_t> RedisRankCache::Position(const std::string& rankUuid_, int64_t userId_)
{
    RedisValue reply = _pool.Command({"ZRANK", Key(rankUuid_), Member(userId_)});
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

void RedisRankCache::Move(const std::string& fromUuid_, const std::string& toUuid_)
{
    if (_pool.Command({"ZCARD", Key(fromUuid_)}).integer == 0)
    {
        // RENAME refuses a missing key; an empty ranking is simply no key.
        _pool.Command({"DEL", Key(toUuid_)});
        return;
    }
    _pool.Command({"RENAME", Key(fromUuid_), Key(toUuid_)});
}

} // namespace backend
