#pragma once

#include "backend/core_clock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace backend
{

class RedisPool;

// Where the throttle keeps its counts: failed sign-ins in a sliding window and the password checks
// in flight, per (account, address) and per address. A check is admitted only while the failures
// plus the checks in flight stay under both limits, so parallel guesses never get more than the
// limit checked, and a check that succeeds never counts.
class ThrottleCounts
{
public:
    struct Limits
    {
        int accountFailures;
        int addressFailures;
        int64_t windowMs;
    };
    enum class Verdict : uint8_t
    {
        ADMITTED,
        BUSY,   // the limit is taken by checks in flight: try again when one ends
        LOCKED, // the failures alone reach a limit: `waitMs` until the oldest leaves the window
    };
    struct Answer
    {
        Verdict verdict;
        int64_t waitMs = 0;
    };

    virtual ~ThrottleCounts() = default;
    // `ticket_` names the check; it is unique per check.
    virtual Answer TryBegin(const std::string& account_, const std::string& address_,
                            const std::string& ticket_, int64_t nowMs_) = 0;
    // The check ended: a failure counts, a success clears the account's failures from that address,
    // anything else (a storage error) only ends the check.
    enum class Outcome : uint8_t
    {
        FAILED,
        SUCCEEDED,
        ABANDONED,
    };
    virtual void End(const std::string& account_, const std::string& address_, const std::string& ticket_,
                     Outcome outcome_, int64_t nowMs_) = 0;
    // Blocks a little: until some check ended here, or at most `maxMs_`.
    virtual void WaitForEnd(int64_t maxMs_) = 0;
};

// The counts of this node only.
class MemoryThrottleCounts final : public ThrottleCounts
{
public:
    explicit MemoryThrottleCounts(Limits limits_) : _limits(limits_) {}

    Answer TryBegin(const std::string& account_, const std::string& address_, const std::string& ticket_,
                    int64_t nowMs_) override;
    void End(const std::string& account_, const std::string& address_, const std::string& ticket_,
             Outcome outcome_, int64_t nowMs_) override;
    void WaitForEnd(int64_t maxMs_) override;

private:
    struct Entry
    {
        std::deque<int64_t> failures;
        int inFlight = 0;
    };
    void Prune(Entry& entry_, int64_t nowMs_) const;
    void SweepEmpty(int64_t nowMs_);

    Limits _limits;
    std::mutex _mutex;
    std::condition_variable _ended;
    std::unordered_map<std::string, Entry> _byAccount;
    std::unordered_map<std::string, Entry> _byAddress;
    int64_t _lastSweep = 0;
};

// The counts of every node, in Redis; each step is one atomic script. A check in flight holds a
// lease, so a node that dies mid-check frees its place after `leaseMs_`.
class RedisThrottleCounts final : public ThrottleCounts
{
public:
    RedisThrottleCounts(Limits limits_, RedisPool& pool_, std::string prefix_, int64_t leaseMs_ = 30000);

    Answer TryBegin(const std::string& account_, const std::string& address_, const std::string& ticket_,
                    int64_t nowMs_) override;
    void End(const std::string& account_, const std::string& address_, const std::string& ticket_,
             Outcome outcome_, int64_t nowMs_) override;
    void WaitForEnd(int64_t maxMs_) override;

private:
    std::vector<std::string> Keys(const std::string& account_, const std::string& address_) const;

    Limits _limits;
    RedisPool& _pool;
    std::string _prefix;
    int64_t _leaseMs;
};

// The sign-in throttle: at most `accountFailures` failed sign-ins per account from one address and
// `addressFailures` per address in the window. A player on their own device is keyed by their own
// address, so strangers failing elsewhere never lock them out.
class SignInThrottle
{
public:
    SignInThrottle(std::unique_ptr<ThrottleCounts> counts_, const Clock& clock_, int64_t maxWaitMs_ = 10000);

    // One password check. Ends as ABANDONED unless Succeeded or Failed is called.
    class Check
    {
    public:
        Check(SignInThrottle& throttle_, std::string account_, std::string address_, std::string ticket_);
        ~Check();
        Check(const Check&) = delete;
        Check& operator=(const Check&) = delete;
        void Succeeded() { Finish(ThrottleCounts::Outcome::SUCCEEDED); }
        void Failed() { Finish(ThrottleCounts::Outcome::FAILED); }

    private:
        void Finish(ThrottleCounts::Outcome outcome_);
        SignInThrottle& _throttle;
        std::string _account;
        std::string _address;
        std::string _ticket;
        bool _done = false;
    };

    // Waits while the limit is taken by checks in flight; throws the 429 Failure (with Retry-After)
    // when the failures reach a limit.
    std::unique_ptr<Check> Begin(const std::string& account_, const std::string& address_);

private:
    std::unique_ptr<ThrottleCounts> _counts;
    const Clock& _clock;
    int64_t _maxWaitMs;
};

} // namespace backend
