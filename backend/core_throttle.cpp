#include "backend/core_throttle.h"

namespace backend
{

namespace
{
std::string AccountKey(const std::string& account_, const std::string& address_)
{
    return address_ + '\n' + account_;
}
} // namespace

SignInThrottle::SignInThrottle(int accountFailures_, int addressFailures_, int64_t windowMs_)
    : _accountFailures(accountFailures_), _addressFailures(addressFailures_), _windowMs(windowMs_)
{
}

int64_t SignInThrottle::Prune(Window& window_, int64_t nowMs_, size_t limit_)
{
    while (!window_.empty() && window_.front() <= nowMs_ - _windowMs)
    {
        window_.pop_front();
    }
    if (window_.size() < limit_)
    {
        return 0;
    }
    // Locked until enough of the oldest failures leave the window to fall below the limit.
    return window_[window_.size() - limit_] + _windowMs - nowMs_;
}

int SignInThrottle::RetryAfterSeconds(const std::string& account_, const std::string& address_,
                                      int64_t nowMs_)
{
    std::lock_guard lock(_mutex);
    int64_t waitMs = 0;
    if (auto it = _byAccount.find(AccountKey(account_, address_)); it != _byAccount.end())
    {
        waitMs = std::max(waitMs, Prune(it->second, nowMs_, static_cast<size_t>(_accountFailures)));
    }
    if (auto it = _byAddress.find(address_); it != _byAddress.end())
    {
        waitMs = std::max(waitMs, Prune(it->second, nowMs_, static_cast<size_t>(_addressFailures)));
    }
    return waitMs <= 0 ? 0 : static_cast<int>((waitMs + 999) / 1000);
}

void SignInThrottle::RecordFailure(const std::string& account_, const std::string& address_, int64_t nowMs_)
{
    std::lock_guard lock(_mutex);
    _byAccount[AccountKey(account_, address_)].push_back(nowMs_);
    _byAddress[address_].push_back(nowMs_);
    // Now and then drop windows that emptied, so the maps do not grow without bound.
    if (nowMs_ - _lastSweep > _windowMs)
    {
        _lastSweep = nowMs_;
        for (auto* map : {&_byAccount, &_byAddress})
        {
            for (auto it = map->begin(); it != map->end();)
            {
                Prune(it->second, nowMs_, SIZE_MAX);
                it = it->second.empty() ? map->erase(it) : std::next(it);
            }
        }
    }
}

void SignInThrottle::RecordSuccess(const std::string& account_, const std::string& address_)
{
    std::lock_guard lock(_mutex);
    _byAccount.erase(AccountKey(account_, address_));
}

} // namespace backend
