#include "backend/core_throttle.h"

#include <algorithm>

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

int SignInThrottle::BeginAttempt(const std::string& account_, const std::string& address_, int64_t nowMs_)
{
    std::lock_guard lock(_mutex);
    Window& byAccount = _byAccount[AccountKey(account_, address_)];
    Window& byAddress = _byAddress[address_];
    const int64_t waitMs = std::max(Prune(byAccount, nowMs_, static_cast<size_t>(_accountFailures)),
                                    Prune(byAddress, nowMs_, static_cast<size_t>(_addressFailures)));
    if (waitMs > 0)
    {
        return static_cast<int>((waitMs + 999) / 1000);
    }
    byAccount.push_back(nowMs_);
    byAddress.push_back(nowMs_);
    SweepEmptyWindows(nowMs_);
    return 0;
}

void SignInThrottle::SweepEmptyWindows(int64_t nowMs_)
{
    // Now and then drop windows that emptied, so the maps do not grow without bound.
    if (nowMs_ - _lastSweep <= _windowMs)
    {
        return;
    }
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

void SignInThrottle::RecordSuccess(const std::string& account_, const std::string& address_, int64_t nowMs_)
{
    std::lock_guard lock(_mutex);
    _byAccount.erase(AccountKey(account_, address_));
    if (auto it = _byAddress.find(address_); it != _byAddress.end())
    {
        Window& window = it->second;
        if (auto attempt = std::find(window.begin(), window.end(), nowMs_); attempt != window.end())
        {
            window.erase(attempt);
        }
    }
}

} // namespace backend
