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

    // Seconds until a sign-in of this account from this address may be tried again; 0 when it may now.
    int RetryAfterSeconds(const std::string& account_, const std::string& address_, int64_t nowMs_);
    void RecordFailure(const std::string& account_, const std::string& address_, int64_t nowMs_);
    // A correct password clears the account's count for that address.
    void RecordSuccess(const std::string& account_, const std::string& address_);

private:
    using Window = std::deque<int64_t>;
    int64_t Prune(Window& window_, int64_t nowMs_, size_t limit_);

    int _accountFailures;
    int _addressFailures;
    int64_t _windowMs;
    std::mutex _mutex;
    std::unordered_map<std::string, Window> _byAccount;
    std::unordered_map<std::string, Window> _byAddress;
    int64_t _lastSweep = 0;
};

} // namespace backend
