#pragma once
// The base of tweens: a value driven from a start to an end over a duration after a delay, once,
// looping or ping-ponging, through an easing curve. A tween that finishes lands exactly on its end
// value and calls its finish callbacks once. Loops and ping-pongs run until stopped, or finish
// after a given number of cycles on the end value of the last one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/Callbacks.h"

#include <cstdint>
#include <functional>

namespace toolkit
{

enum class TweenStyle : uint8_t
{
    ONCE,
    LOOP,
    PING_PONG,
};

enum class TweenMethod : uint8_t
{
    LINEAR,
    EASE_IN,
    EASE_OUT,
    EASE_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
};

// The method's curve at t in [0, 1]; exactly 0 at 0 and 1 at 1.
float Ease(TweenMethod method_, float t_);

class Tweener : public engine::Component
{
public:
    void Update() override;

    TweenStyle style() const { return _style; }
    void SetStyle(TweenStyle style_) { _style = style_; }
    TweenMethod method() const { return _method; }
    void SetMethod(TweenMethod method_) { _method = method_; }
    // A custom curve replaces the method; null restores it.
    void SetCurve(std::function<float(float)> curve_) { _curve = std::move(curve_); }
    float duration() const { return _duration; }
    void SetDuration(float seconds_);
    float delay() const { return _delay; }
    void SetDelay(float seconds_);
    // Real time by default, so UI motion goes on while the game is paused.
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore_) { _ignoreTimeScale = ignore_; }
    // Loops and ping-pongs finish after this many cycles (0: never).
    int cycleLimit() const { return _cycleLimit; }
    void SetCycleLimit(int cycles_) { _cycleLimit = cycles_ < 0 ? 0 : cycles_; }

    // Progress in [0, 1] before easing, and the direction it moves (+1 forward, -1 reverse).
    float factor() const { return _factor; }
    int direction() const { return _direction; }
    int cycles() const { return _cycles; }

    Callbacks<>& onFinished() { return _onFinished; }

    // Runs towards the end (or back to the start) from where it is.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward_);
    void Toggle() { Play(_direction < 0); }
    // Back to the start of the current direction, with the delay again; shows the start value.
    void ResetToBeginning();
    // Reset and play forward: the tween runs again from its start.
    void Replay();
    // Shows the value at progress factor_ without moving the tween.
    void Sample(float factor_);

protected:
    // The eased progress to show; 0 is the start value and 1 the end value (may overshoot).
    virtual void _Apply(float eased_) = 0;

private:
    float _Eased(float t_) const;

    TweenStyle _style = TweenStyle::ONCE;
    TweenMethod _method = TweenMethod::LINEAR;
    std::function<float(float)> _curve;
    float _duration = 1;
    float _delay = 0;
    bool _ignoreTimeScale = true;
    int _cycleLimit = 0;
    float _factor = 0;
    float _delayLeft = 0;
    int _direction = 1;
    int _cycles = 0;
    Callbacks<> _onFinished;
};

} // namespace toolkit
