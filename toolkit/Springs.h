#pragma once
// Spring moves: an object eased towards a local position (fast at first, slowing as it nears), and
// the same for a scroll view's panel, which moves its clip along. Both snap onto the target once
// within a hair of it and call their finish callbacks once.

#include "engine/core/Component.h"
#include "engine/core/Math3D.h"
#include "toolkit/Callbacks.h"

namespace toolkit
{

class SpringMove : public engine::Component
{
public:
    // Closer than this (design units) counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 0.01f;

    void Update() override;

    const engine::Vector3& target() const { return _target; }
    void SetTarget(const engine::Vector3& target_) { _target = target_; }
    // Per second; higher is faster. At least 0.
    float strength() const { return _strength; }
    void SetStrength(float strength_);
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore_) { _ignoreTimeScale = ignore_; }
    Callbacks<>& onFinished() { return _onFinished; }

protected:
    virtual engine::Vector3 _Current() const = 0;
    virtual void _MoveTo(const engine::Vector3& position_) = 0;

private:
    engine::Vector3 _target;
    float _strength = 10;
    bool _ignoreTimeScale = true;
    Callbacks<> _onFinished;
};

class SpringPosition : public SpringMove
{
public:
    // Starts (or redirects) the object's spring; finish callbacks of an earlier move are dropped.
    static SpringPosition* Begin(engine::Object& object_, const engine::Vector3& target_, float strength_);

protected:
    engine::Vector3 _Current() const override;
    void _MoveTo(const engine::Vector3& position_) override;
};

// On a panel's object: moves the panel and slides its clip the other way.
class SpringPanel : public SpringMove
{
public:
    static SpringPanel* Begin(engine::Object& panelObject_, const engine::Vector3& target_, float strength_);

protected:
    engine::Vector3 _Current() const override;
    void _MoveTo(const engine::Vector3& position_) override;
};

} // namespace toolkit
