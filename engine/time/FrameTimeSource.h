#pragma once
// Where the frame loop gets the length of each frame: the real clock in a window, a fixed nominal
// frame time in tests and headless runs so that every run of the same input is the same.

#include <chrono>

namespace engine
{

class FrameTimeSource
{
public:
    virtual ~FrameTimeSource() = default;
    // Seconds since the previous frame.
    virtual double NextFrameSeconds() = 0;
};

// Every frame lasts the same nominal time, however fast the CPU runs them.
class FixedFrameTime final : public FrameTimeSource
{
public:
    static constexpr double NOMINAL_SECONDS = 1.0 / 60.0;

    explicit FixedFrameTime(double seconds_ = NOMINAL_SECONDS) : _seconds(seconds_) {}
    double NextFrameSeconds() override { return _seconds; }
    void SetSeconds(double seconds_) { _seconds = seconds_; }

private:
    double _seconds;
};

// The steady clock; the first frame counts as one nominal frame.
class RealFrameTime final : public FrameTimeSource
{
public:
    double NextFrameSeconds() override
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds =
            _started ? std::chrono::duration<double>(now - _last).count() : FixedFrameTime::NOMINAL_SECONDS;
        _started = true;
        _last = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point _last;
    bool _started = false;
};

} // namespace engine
