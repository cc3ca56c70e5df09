/*
 * Moves a factor between 0 and 1 over time and passes its eased value to _Apply. Update uses up
 * the delay, steps the factor in the current direction, handles the ends by style, samples, and on
 * finishing disables the tween and calls back. Play sets only the direction and enables, so it
 * carries on from the present factor, while ResetToBeginning and Replay start over.
 */
#include "toolkit/Tweener.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit
{

namespace
{
// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 +
// 0.75.
float BounceOut(float t_)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t_ < 1 / d)
        return n * t_ * t_;
    if (t_ < 2 / d)
    {
        t_ -= 1.5f / d;
        return n * t_ * t_ + 0.75f;
    }
    if (t_ < 2.5f / d)
    {
        t_ -= 2.25f / d;
        return n * t_ * t_ + 0.9375f;
    }
    t_ -= 2.625f / d;
    return n * t_ * t_ + 0.984375f;
}
} // namespace

float Ease(TweenMethod method_, float t_)
{
    if (t_ <= 0)
        return 0;
    if (t_ >= 1)
        return 1;
    switch (method_)
    {
    case TweenMethod::LINEAR:
        return t_;
    case TweenMethod::EASE_IN:
        return 1 - std::cos(t_ * std::numbers::pi_v<float> * 0.5f);
    case TweenMethod::EASE_OUT:
        return std::sin(t_ * std::numbers::pi_v<float> * 0.5f);
    case TweenMethod::EASE_IN_OUT:
        return 0.5f - 0.5f * std::cos(t_ * std::numbers::pi_v<float>);
    case TweenMethod::BOUNCE_IN:
        // The outward bounce mirrored in both time and value.
        return 1 - BounceOut(1 - t_);
    case TweenMethod::BOUNCE_OUT:
        return BounceOut(t_);
    }
    return t_;
}

void Tweener::SetDuration(float seconds_)
{
    _duration = std::isfinite(seconds_) ? std::max(0.0f, seconds_) : 0.0f;
}

void Tweener::SetDelay(float seconds_)
{
    _delay = std::isfinite(seconds_) ? std::max(0.0f, seconds_) : 0.0f;
    // Also restarts the wait if the tween is already running.
    _delayLeft = _delay;
}

float Tweener::_Eased(float t_) const
{
    // The ends are fixed without asking the curve; in between its result is not clamped, so it may
    // overshoot.
    if (_curve)
        return t_ <= 0 ? 0.0f : t_ >= 1 ? 1.0f : _curve(t_);
    return Ease(_method, t_);
}

void Tweener::Sample(float factor_)
{
    _Apply(_Eased(std::clamp(factor_, 0.0f, 1.0f)));
}

void Tweener::Play(bool forward_)
{
    _direction = forward_ ? 1 : -1;
    SetEnabled(true);
}

void Tweener::ResetToBeginning()
{
    // The beginning depends on the direction: a backward tween starts at 1. Replay sets forward
    // first and so starts at 0.
    _factor = _direction > 0 ? 0.0f : 1.0f;
    _delayLeft = _delay;
    _cycles = 0;
    Sample(_factor);
}

void Tweener::Replay()
{
    _direction = 1;
    ResetToBeginning();
    SetEnabled(true);
}

void Tweener::Update()
{
    const engine::Time& time = engine::Engine::Current().GetTime();
    float dt = _ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    if (_delayLeft > 0)
    {
        _delayLeft -= dt;
        if (_delayLeft > 0)
            return;
        dt = -_delayLeft; // the part of the frame after the delay
        _delayLeft = 0;
    }
    // With no duration, a step of 2 passes the end from any factor in a single frame.
    const float step = _duration > 0 ? dt / _duration : 2.0f;
    _factor += step * static_cast<float>(_direction);
    bool finished = false;

    if (_style == TweenStyle::ONCE)
    {
        if (_factor >= 1 || _factor <= 0)
        {
            _factor = _direction > 0 ? 1.0f : 0.0f;
            finished = true;
        }
    }
    else if (_style == TweenStyle::LOOP)
    {
        const bool forward = _direction > 0;
        if (forward ? _factor >= 1 : _factor <= 0)
        {
            // Counts one per frame that reaches the end, however far past it; a limit of 0 or less
            // never stops the loop.
            ++_cycles;
            if (_cycleLimit > 0 && _cycles >= _cycleLimit)
            {
                _factor = forward ? 1.0f : 0.0f;
                finished = true;
            }
            else
                _factor -= std::floor(_factor); // wraps into [0, 1)
        }
    }
    else
    {
        const bool forward = _direction > 0;
        if (forward ? _factor >= 1 : _factor <= 0)
        {
            const float end = forward ? 1.0f : 0.0f;
            // A cycle here is one way, so there and back counts as two.
            ++_cycles;
            if (_cycleLimit > 0 && _cycles >= _cycleLimit)
            {
                _factor = end;
                finished = true;
            }
            else
            {
                // The overshoot is kept: 1.1 going forward becomes 0.9 going back.
                _factor = std::clamp(2 * end - _factor, 0.0f, 1.0f); // reflect at the end it passed
                _direction = -_direction;
            }
        }
    }

    Sample(_factor);
    if (finished)
    {
        // Sampled and disabled before the callbacks, so they find the last value applied and may
        // call Replay without it being undone.
        SetEnabled(false);
        _onFinished.Invoke();
    }
}

} // namespace toolkit
