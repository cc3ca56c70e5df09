#pragma once
// The wall clock in UTC (daily resets, ad limits, mail expiry). Injectable so that tests can stand
// on any date and move through midnight without waiting.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{

class UtcClock
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~UtcClock() = default;
    virtual TimePoint Now() const = 0;

    int64_t NowUnixMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
    }
    int64_t NowUnixSeconds() const
    {
        return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
    }

    // The one "now" of the process: the running engine's clock, or the default clock when no engine
    // runs. Nothing else in the game reads the system clock.
    static const UtcClock& Current();

    // What an engine made without a clock gets, and what Current reads without an engine. The system
    // clock unless a program installs another (test programs install a fake one, so no test ever
    // depends on today's date). A null factory restores the system clock.
    using Factory = std::function<std::unique_ptr<UtcClock>()>;
    static void SetDefaultFactory(Factory factory_);
    static std::unique_ptr<UtcClock> MakeDefault();
};

class SystemUtcClock final : public UtcClock
{
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// Stands still until a test sets or advances it.
class FakeUtcClock final : public UtcClock
{
public:
    explicit FakeUtcClock(TimePoint now_ = TimePoint{}) : _now(now_) {}
    static FakeUtcClock AtUnixMs(int64_t unixMs_)
    {
        FakeUtcClock clock;
        clock.SetUnixMs(unixMs_);
        return clock;
    }

    TimePoint Now() const override { return _now; }
    void Set(TimePoint now_) { _now = now_; }
    void SetUnixMs(int64_t unixMs_)
    {
        _now = TimePoint{std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds(unixMs_))};
    }
    template <class Rep, class Period> void Advance(std::chrono::duration<Rep, Period> by_)
    {
        _now += std::chrono::duration_cast<TimePoint::duration>(by_);
    }

private:
    TimePoint _now;
};

} // namespace engine
