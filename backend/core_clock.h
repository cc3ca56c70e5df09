#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace backend
{

// The service's one source of "now" (Unix milliseconds). Everything that stamps, expires or counts
// in windows asks the clock it was given, so tests can run the service's logic on a clock they move.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() const = 0;

    // The wall clock; shared, never destroyed.
    static const Clock& System();
};

class SystemClock final : public Clock
{
public:
    int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

inline const Clock& Clock::System()
{
    static const SystemClock clock;
    return clock;
}

// A clock that moves only when told to; safe to read from several threads.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(int64_t nowMs_) : _nowMs(nowMs_) {}

    int64_t NowMs() const override { return _nowMs.load(); }
    void Set(int64_t nowMs_) { _nowMs = nowMs_; }
    void Advance(int64_t ms_) { _nowMs += ms_; }

private:
    std::atomic<int64_t> _nowMs;
};

} // namespace backend
