#pragma once
// The tweens of the UI: alpha (of the widget on the object, else its panel), colour, local
// position, local scale and local rotation. Begin makes or reuses the tween on an object and runs
// it from the current value.

#include "engine/core/Math3D.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Tweener.h"

namespace toolkit
{

template <class T> struct TweenRange
{
    T from{};
    T to{};
};

class TweenAlpha : public Tweener
{
public:
    float from() const { return _range.from; }
    float to() const { return _range.to; }
    void SetFrom(float from_) { _range.from = from_; }
    void SetTo(float to_) { _range.to = to_; }
    float value() const;
    void SetValue(float alpha_);
    void SetStartToCurrentValue() { _range.from = value(); }

    static TweenAlpha* Begin(engine::Object& object_, float duration_, float alpha_);

protected:
    void _Apply(float eased_) override;

private:
    TweenRange<float> _range{1, 1};
};

class TweenColor : public Tweener
{
public:
    engine::Color from() const { return _from; }
    engine::Color to() const { return _to; }
    void SetFrom(engine::Color from_) { _from = from_; }
    void SetTo(engine::Color to_) { _to = to_; }

    static TweenColor* Begin(engine::Object& object_, float duration_, engine::Color color_);

protected:
    void _Apply(float eased_) override;

private:
    engine::Color _from{255, 255, 255, 255};
    engine::Color _to{255, 255, 255, 255};
};

// Position, scale and rotation share one shape: a vector of the object's transform.
class TweenVector : public Tweener
{
public:
    const engine::Vector3& from() const { return _range.from; }
    const engine::Vector3& to() const { return _range.to; }
    void SetFrom(const engine::Vector3& from_) { _range.from = from_; }
    void SetTo(const engine::Vector3& to_) { _range.to = to_; }
    virtual engine::Vector3 value() const = 0;
    virtual void SetValue(const engine::Vector3& value_) = 0;
    void SetStartToCurrentValue() { _range.from = value(); }
    void SetEndToCurrentValue() { _range.to = value(); }

protected:
    void _Apply(float eased_) override;

    TweenRange<engine::Vector3> _range;
};

class TweenPosition : public TweenVector
{
public:
    engine::Vector3 value() const override { return GetObject().localPosition(); }
    void SetValue(const engine::Vector3& value_) override { GetObject().SetLocalPosition(value_); }
    static TweenPosition* Begin(engine::Object& object_, float duration_, const engine::Vector3& position_);
};

class TweenScale : public TweenVector
{
public:
    TweenScale() { _range = {engine::Vector3::One(), engine::Vector3::One()}; }
    engine::Vector3 value() const override { return GetObject().localScale(); }
    void SetValue(const engine::Vector3& value_) override { GetObject().SetLocalScale(value_); }
    static TweenScale* Begin(engine::Object& object_, float duration_, const engine::Vector3& scale_);
};

// Euler degrees, interpolated per axis (so 0 to 360 turns a full circle).
class TweenRotation : public TweenVector
{
public:
    engine::Vector3 value() const override { return GetObject().localRotation(); }
    void SetValue(const engine::Vector3& value_) override { GetObject().SetLocalRotation(value_); }
    static TweenRotation* Begin(engine::Object& object_, float duration_, const engine::Vector3& degrees_);
};

} // namespace toolkit
