/*
 * Limits failed sign-ins by admitting a password check only while there is room under two limits,
 * one per account and address, one per address. SignInThrottle::Begin asks the counts for a place,
 * waits while running checks fill the limit, and returns a Check that holds the place. Ending the
 * Check gives the place back and records the outcome. MemoryThrottleCounts keeps the counts in two
 * maps under one mutex, and its condition variable wakes the waiting callers when a check ends.
 */
#include "backend/core_throttle.h"

#include "backend/core_crypto.h"
#include "backend/core_failure.h"

#include <algorithm>
#include <chrono>

namespace backend
{

namespace
{
// The newline keeps the two parts apart: without it, address "1" with account "23" and address
// "12" with account "3" would share a key.
std::string AccountKey(const std::string& account_, const std::string& address_)
{
    return address_ + '\n' + account_;
}

constexpr int64_t WAIT_STEP_MS = 10;
} // namespace

// Failures are appended as they happen, so the oldest is in front and the loop can stop at the
// first recent one. One exactly windowMs old is dropped, which matches the moment waitMs runs out.
// The caller holds the mutex.
void MemoryThrottleCounts::Prune(Entry& entry_, int64_t nowMs_) const
{
    while (!entry_.failures.empty() && entry_.failures.front() <= nowMs_ - _limits.windowMs)
    {
        entry_.failures.pop_front();
    }
}

// Tests both limits and takes both places under one lock, so two callers cannot both get the last
// place. The ticket is not needed here, as plain counters are enough within one process.
ThrottleCounts::Answer MemoryThrottleCounts::TryBegin(const std::string& account_,
                                                      const std::string& address_, const std::string&,
                                                      int64_t nowMs_)
{
    std::lock_guard lock(_mutex);
    // Creates missing entries. The pointers stay valid because unordered_map does not move its
    // elements on insertion.
    Entry* entries[2] = {&_byAccount[AccountKey(account_, address_)], &_byAddress[address_]};
    // A limit of 0 or less acts as 1. This also keeps the index below inside the deque, since size
    // minus limit would otherwise point past its end.
    const size_t limits[2] = {static_cast<size_t>(std::max(1, _limits.accountFailures)),
                              static_cast<size_t>(std::max(1, _limits.addressFailures))};
    int64_t waitMs = 0;
    bool busy = false;
    for (int i = 0; i < 2; ++i)
    {
        Entry& entry = *entries[i];
        Prune(entry, nowMs_);
        // With a limit of 10, ten failures, the oldest at 1000, a window of 900000 and the time
        // 301000, the wait is 1000 + 900000 - 301000 = 600000 ms. The longer wait of the two
        // entries counts.
        if (entry.failures.size() >= limits[i])
        {
            // Locked until enough of the oldest failures leave the window to fall below the limit.
            waitMs = std::max(waitMs,
                              entry.failures[entry.failures.size() - limits[i]] + _limits.windowMs - nowMs_);
        }
        else if (entry.failures.size() + static_cast<size_t>(entry.inFlight) >= limits[i])
        {
            busy = true;
        }
    }
    // Comes before BUSY, because the end of a running check would not help a caller whose failures
    // alone fill the limit.
    if (waitMs > 0)
    {
        return {Verdict::LOCKED, waitMs};
    }
    if (busy)
    {
        return {Verdict::BUSY};
    }
    ++entries[0]->inFlight;
    ++entries[1]->inFlight;
    // Must follow the increments: an entry just created has no failures and would be erased if it
    // had no check in flight.
    SweepEmpty(nowMs_);
    return {Verdict::ADMITTED};
}

// Must be called once per admitted check. Its entries are still there, since the sweep spares
// those with a check in flight.
void MemoryThrottleCounts::End(const std::string& account_, const std::string& address_, const std::string&,
                               Outcome outcome_, int64_t nowMs_)
{
    {
        std::lock_guard lock(_mutex);
        Entry& account = _byAccount[AccountKey(account_, address_)];
        Entry& address = _byAddress[address_];
        --account.inFlight;
        --address.inFlight;
        if (outcome_ == Outcome::FAILED)
        {
            account.failures.push_back(nowMs_);
            address.failures.push_back(nowMs_);
        }
        else if (outcome_ == Outcome::SUCCEEDED)
        {
            // Clears this account from this address only. The address keeps its failures, so one
            // good sign-in does not wipe out those made against other accounts.
            account.failures.clear();
        }
    }
    _ended.notify_all();
}

// May return early, with no check ended. That is fine, because the caller asks TryBegin again
// anyway.
void MemoryThrottleCounts::WaitForEnd(int64_t maxMs_)
{
    std::unique_lock lock(_mutex);
    _ended.wait_for(lock, std::chrono::milliseconds(maxMs_));
}

// Runs at most once per window and expects the mutex to be held.
void MemoryThrottleCounts::SweepEmpty(int64_t nowMs_)
{
    // Now and then drop entries that emptied, so the maps do not grow without bound.
    if (nowMs_ - _lastSweep <= _limits.windowMs)
    {
        return;
    }
    _lastSweep = nowMs_;
    for (auto* map : {&_byAccount, &_byAddress})
    {
        for (auto it = map->begin(); it != map->end();)
        {
            Prune(it->second, nowMs_);
            it = it->second.failures.empty() && it->second.inFlight == 0 ? map->erase(it) : std::next(it);
        }
    }
}

SignInThrottle::SignInThrottle(std::unique_ptr<ThrottleCounts> counts_, const Clock& clock_,
                               int64_t maxWaitMs_)
    : _counts(std::move(counts_)), _clock(clock_), _maxWaitMs(maxWaitMs_)
{
}

// Returns the Check that holds the place, or throws 429 when the failures lock the caller out or
// the wait for a place gets too long.
std::unique_ptr<SignInThrottle::Check> SignInThrottle::Begin(const std::string& account_,
                                                             const std::string& address_)
{
    std::string ticket = Crypto::RandomToken(12);
    // Counts a full step per round, even if the wait ended sooner, so the default of 10000 ms
    // allows 1000 waits and `_maxWaitMs` is an upper mark, not a measured time.
    for (int64_t waited = 0;; waited += WAIT_STEP_MS)
    {
        ThrottleCounts::Answer answer = _counts->TryBegin(account_, address_, ticket, _clock.NowMs());
        if (answer.verdict == ThrottleCounts::Verdict::ADMITTED)
        {
            return std::make_unique<Check>(*this, account_, address_, ticket);
        }
        if (answer.verdict == ThrottleCounts::Verdict::LOCKED || waited >= _maxWaitMs)
        {
            Failure failure(429, "too_many_attempts", "too many failed sign-ins; try again later");
            // Rounds up to whole seconds, so 1500 ms gives 2. A caller that gave up while BUSY has
            // waitMs 0 and is told 1.
            failure.retryAfterSeconds = static_cast<int>(std::max<int64_t>(1, (answer.waitMs + 999) / 1000));
            throw failure;
        }
        // Checks in flight hold the rest of the limit: once one ends, its place may be ours.
        _counts->WaitForEnd(WAIT_STEP_MS);
    }
}

// Keeps a reference to the throttle, which must outlive the check.
SignInThrottle::Check::Check(SignInThrottle& throttle_, std::string account_, std::string address_,
                             std::string ticket_)
    : _throttle(throttle_), _account(std::move(account_)), _address(std::move(address_)),
      _ticket(std::move(ticket_))
{
}

// Gives the place back when neither outcome was reported, for example after an exception. Nothing
// may leave a destructor, so errors of the counts end here.
SignInThrottle::Check::~Check()
{
    try
    {
        Finish(ThrottleCounts::Outcome::ABANDONED);
    }
    catch (const std::exception&)
    {
        // A lost Redis frees the place by its lease.
    }
}

void SignInThrottle::Check::Finish(ThrottleCounts::Outcome outcome_)
{
    if (_done)
    {
        return;
    }
    // Set before the call, so that if End throws, the destructor does not end the same check a
    // second time.
    _done = true;
    _throttle._counts->End(_account, _address, _ticket, outcome_, _throttle._clock.NowMs());
}

} // namespace backend
