/*
 * Turns a tween's eased progress into an alpha, a colour or a transform vector. Each Begin follows
 * one path: Prepare finds or adds the component and resets its timing, the current value becomes
 * the start, the argument becomes the end, and Restart runs it. The ends must be set before
 * Restart, because replaying shows the start value at once.
 */
#include "toolkit/Tweens.h"

#include "toolkit/Panel.h"
#include "toolkit/Widget.h"

#include <cmath>

namespace toolkit
{

namespace
{

// a at 0, b at 1 exactly: the end value is never off by a rounding step.
float Lerp(float a_, float b_, float t_)
{
    // An overshooting curve extrapolates: 10 to 20 at 1.1 gives -1 + 22 = 21.
    return a_ * (1 - t_) + b_ * t_;
}

uint8_t LerpByte(uint8_t a_, uint8_t b_, float t_)
{
    // Overshoot must be clamped before narrowing: 0 to 255 at 1.1 gives 280.5, which becomes 255
    // instead of leaving the byte range.
    return static_cast<uint8_t>(std::lround(std::clamp(Lerp(a_, b_, t_), 0.0f, 255.0f)));
}

template <class T> T* Prepare(engine::Object& object_, float duration_)
{
    // Reusing the component keeps two tweens of one type from writing the same value.
    T* tween = object_.GetComponent<T>();
    if (!tween)
        tween = object_.AddComponent<T>();
    if (!tween)
        return nullptr;
    tween->SetDuration(duration_);
    // A reused tween may have been looping. Its easing, delay and time-scale choice carry over.
    tween->SetStyle(TweenStyle::ONCE);
    tween->SetCycleLimit(0);
    return tween;
}

template <class T> void Restart(T* tween_)
{
    // Callbacks of the earlier run must not fire for this one, so callers add theirs after Begin
    // returns.
    tween_->onFinished().Clear();
    tween_->Replay();
}

} // namespace

float TweenAlpha::value() const
{
    // Same order as SetValue, so the value read is the one that will be written.
    if (auto* widget = GetComponent<Widget>())
        return widget->alpha();
    if (auto* panel = GetComponent<Panel>())
        return panel->alpha();
    return 1;
}

void TweenAlpha::SetValue(float alpha_)
{
    if (auto* widget = GetComponent<Widget>())
        widget->SetAlpha(alpha_);
    else if (auto* panel = GetComponent<Panel>())
        panel->SetAlpha(alpha_);
}

void TweenAlpha::_Apply(float eased_)
{
    SetValue(Lerp(_range.from, _range.to, eased_));
}

TweenAlpha* TweenAlpha::Begin(engine::Object& object_, float duration_, float alpha_)
{
    TweenAlpha* tween = Prepare<TweenAlpha>(object_, duration_);
    if (!tween)
        return nullptr;
    tween->SetFrom(tween->value());
    tween->SetTo(alpha_);
    Restart(tween);
    return tween;
}

void TweenColor::_Apply(float eased_)
{
    if (auto* widget = GetComponent<Widget>())
        widget->SetColor({LerpByte(_from.r, _to.r, eased_), LerpByte(_from.g, _to.g, eased_),
                          LerpByte(_from.b, _to.b, eased_), LerpByte(_from.a, _to.a, eased_)});
}

TweenColor* TweenColor::Begin(engine::Object& object_, float duration_, engine::Color color_)
{
    TweenColor* tween = Prepare<TweenColor>(object_, duration_);
    if (!tween)
        return nullptr;
    // Without a widget the start colour stays as it was, and _Apply has nothing to colour.
    if (auto* widget = object_.GetComponent<Widget>())
        tween->SetFrom(widget->color());
    tween->SetTo(color_);
    Restart(tween);
    return tween;
}

void TweenVector::_Apply(float eased_)
{
    const engine::Vector3& a = _range.from;
    const engine::Vector3& b = _range.to;
    SetValue({Lerp(a.x, b.x, eased_), Lerp(a.y, b.y, eased_), Lerp(a.z, b.z, eased_)});
}

TweenPosition* TweenPosition::Begin(engine::Object& object_, float duration_,
                                    const engine::Vector3& position_)
{
    TweenPosition* tween = Prepare<TweenPosition>(object_, duration_);
    if (!tween)
        return nullptr;
    tween->SetFrom(object_.localPosition());
    tween->SetTo(position_);
    Restart(tween);
    return tween;
}

TweenScale* TweenScale::Begin(engine::Object& object_, float duration_, const engine::Vector3& scale_)
{
    TweenScale* tween = Prepare<TweenScale>(object_, duration_);
    if (!tween)
        return nullptr;
    tween->SetFrom(object_.localScale());
    tween->SetTo(scale_);
    Restart(tween);
    return tween;
}

TweenRotation* TweenRotation::Begin(engine::Object& object_, float duration_, const engine::Vector3& degrees_)
{
    TweenRotation* tween = Prepare<TweenRotation>(object_, duration_);
    if (!tween)
        return nullptr;
    // The angles are not wrapped: 350 to 10 passes through 180 halfway.
    tween->SetFrom(object_.localRotation());
    tween->SetTo(degrees_);
    Restart(tween);
    return tween;
}

} // namespace toolkit
