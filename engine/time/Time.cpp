/*
 * Advances the game and real clocks once per frame in BeginFrame and returns the number of fixed
 * steps, each to be run between BeginFixedStep and EndFixedStep.
 */
#include "engine/time/Time.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine
{

bool Time::SetTimeScale(float scale_)
{
    if (!std::isfinite(scale_) || scale_ < 0)
    {
        Log::Error("Time::SetTimeScale: the time scale must be finite and not negative, got {}", scale_);
        return false;
    }
    _timeScale = scale_;
    return true;
}

int Time::BeginFrame(double rawSeconds_)
{
    // A NaN added to the running totals would never leave them; a bad length counts as an empty
    // frame.
    if (!std::isfinite(rawSeconds_) || rawSeconds_ < 0)
        rawSeconds_ = 0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(rawSeconds_);
    _unscaledTime += rawSeconds_;

    const double scaled = std::min(rawSeconds_ * _timeScale, static_cast<double>(MAXIMUM_DELTA_TIME));
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;

    // A tiny tolerance keeps 0.02-second frames from losing a step to rounding.
    constexpr double epsilon = 1e-9;
    _fixedAccumulator += scaled;
    // A 0.05-second frame from an empty accumulator gives 2 steps and carries about 0.01 over to
    // the next frame.
    const int steps = static_cast<int>(std::floor((_fixedAccumulator + epsilon) / FIXED_DELTA_TIME));
    // The tolerance can grant a step slightly early, which would leave the remainder just below
    // zero.
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - steps * static_cast<double>(FIXED_DELTA_TIME));
    return steps;
}

void Time::BeginFixedStep()
{
    _fixedTime += FIXED_DELTA_TIME;
    _inFixedStep = true;
}

void Time::EndFixedStep()
{
    _inFixedStep = false;
}

} // namespace engine
