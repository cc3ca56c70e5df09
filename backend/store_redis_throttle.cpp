// The sign-in throttle's counts in Redis, shared by every node. Per key pair (account from an address,
// and the address) two sorted sets: failures scored by their time, checks in flight scored by the end
// of their lease. Each step runs as one script, so no two nodes admit the same place.
#include "backend/core_throttle.h"
#include "backend/store_redis_pool.h"

#include <thread>

namespace backend
{

namespace
{

// KEYS: account failures, address failures, account checks, address checks.
// ARGV: now, window, account limit, address limit, ticket, lease end, lease length.
// Answers {0} admitted, {1} busy, {2, ms} locked for ms.
const char* beginScript = R"lua(
local now, window = tonumber(ARGV[1]), tonumber(ARGV[2])
local limits = {tonumber(ARGV[3]), tonumber(ARGV[4])}
local wait, busy = 0, false
for i = 1, 2 do
  redis.call('ZREMRANGEBYSCORE', KEYS[i], '-inf', now - window)
  redis.call('ZREMRANGEBYSCORE', KEYS[i + 2], '-inf', now)
  local failures = redis.call('ZCARD', KEYS[i])
  if failures >= limits[i] then
    local oldest = redis.call('ZRANGE', KEYS[i], failures - limits[i], failures - limits[i], 'WITHSCORES')
    wait = math.max(wait, tonumber(oldest[2]) + window - now)
  elseif failures + redis.call('ZCARD', KEYS[i + 2]) >= limits[i] then
    busy = true
  end
end
if wait > 0 then return {2, wait} end
if busy then return {1, 0} end
for i = 3, 4 do
  redis.call('ZADD', KEYS[i], ARGV[6], ARGV[5])
  redis.call('PEXPIRE', KEYS[i], ARGV[7])
end
return {0, 0}
)lua";

// KEYS as above. ARGV: ticket, outcome (failed, succeeded, abandoned), now, window.
const char* endScript = R"lua(
redis.call('ZREM', KEYS[3], ARGV[1])
redis.call('ZREM', KEYS[4], ARGV[1])
if ARGV[2] == 'failed' then
  for i = 1, 2 do
    redis.call('ZADD', KEYS[i], ARGV[3], ARGV[1])
    redis.call('PEXPIRE', KEYS[i], ARGV[4])
  end
elseif ARGV[2] == 'succeeded' then
  redis.call('DEL', KEYS[1])
end
return 0
)lua";

} // namespace

RedisThrottleCounts::RedisThrottleCounts(Limits limits_, RedisPool& pool_, std::string prefix_,
                                         int64_t leaseMs_)
    : _limits(limits_), _pool(pool_), _prefix(std::move(prefix_)), _leaseMs(leaseMs_)
{
}

std::vector<std::string> RedisThrottleCounts::Keys(const std::string& account_,
                                                   const std::string& address_) const
{
    // Braces keep a pair's keys in one slot should the Redis ever be a cluster.
    std::string account = _prefix + "throttle:{" + address_ + "}:" + account_;
    std::string address = _prefix + "throttle:{" + address_ + "}";
    return {account + ":failures", address + ":failures", account + ":checks", address + ":checks"};
}

ThrottleCounts::Answer RedisThrottleCounts::TryBegin(const std::string& account_, const std::string& address_,
                                                     const std::string& ticket_, int64_t nowMs_)
{
    std::vector<std::string> args = {"EVAL", beginScript, "4"};
    for (auto& key : Keys(account_, address_))
    {
        args.push_back(std::move(key));
    }
    args.insert(args.end(), {std::to_string(nowMs_), std::to_string(_limits.windowMs),
                             std::to_string(std::max(1, _limits.accountFailures)),
                             std::to_string(std::max(1, _limits.addressFailures)), ticket_,
                             std::to_string(nowMs_ + _leaseMs), std::to_string(_leaseMs)});
    RedisValue reply = _pool.Command(args);
    int64_t verdict = reply.items.empty() ? 1 : reply.items[0].integer;
    if (verdict == 2)
    {
        return {Verdict::LOCKED, reply.items.size() > 1 ? reply.items[1].integer : 1};
    }
    return {verdict == 0 ? Verdict::ADMITTED : Verdict::BUSY};
}

void RedisThrottleCounts::End(const std::string& account_, const std::string& address_,
                              const std::string& ticket_, Outcome outcome_, int64_t nowMs_)
{
    std::vector<std::string> args = {"EVAL", endScript, "4"};
    for (auto& key : Keys(account_, address_))
    {
        args.push_back(std::move(key));
    }
    const char* outcome = outcome_ == Outcome::FAILED      ? "failed"
                          : outcome_ == Outcome::SUCCEEDED ? "succeeded"
                                                           : "abandoned";
    args.insert(args.end(), {ticket_, outcome, std::to_string(nowMs_), std::to_string(_limits.windowMs)});
    _pool.Command(args);
}

void RedisThrottleCounts::WaitForEnd(int64_t maxMs_)
{
    // Another node's check ending is not announced here: look again after a short pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(maxMs_, 5)));
}

} // namespace backend
