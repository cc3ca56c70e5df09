#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend
{

// Counts failed sign-ins in a sliding window, per (account, address) and per address. A player on
// their own device is keyed by their own address, so strangers failing elsewhere never lock them out.
class SignInThrottle
{
public:
    SignInThrottle(int accountFailures_, int addressFailures_, int64_t windowMs_);

    // Seconds until a sign-in of this account from this address may be tried again; 0 when it may
    // now, and then the try counts as failed until RecordSuccess says otherwise. Counting it before
    // the password is checked keeps parallel guesses from all passing while their hashes run.
    int BeginAttempt(const std::string& account_, const std::string& address_, int64_t nowMs_);
    // A correct password: the try begun at nowMs_ is not a failure, and the account's count for that
    // address is cleared.
    void RecordSuccess(const std::string& account_, const std::string& address_, int64_t nowMs_);

private:
    using Window = std::deque<int64_t>;
    int64_t Prune(Window& window_, int64_t nowMs_, size_t limit_);
    void SweepEmptyWindows(int64_t nowMs_);

    int _accountFailures;
    int _addressFailures;
    int64_t _windowMs;
    std::mutex _mutex;
    std::unordered_map<std::string, Window> _byAccount;
    std::unordered_map<std::string, Window> _byAddress;
    int64_t _lastSweep = 0;
};

} // namespace backend
