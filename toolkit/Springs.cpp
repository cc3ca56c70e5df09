/*
 * Eases an object's local position towards a target, frame by frame. Begin finds or adds the
 * spring on the object, gives it target and strength and enables it. Update then reads the
 * position through _Current and writes it through _MoveTo, until the spring arrives and disables
 * itself.
 */
#include "toolkit/Springs.h"

#include "engine/Engine.h"
#include "toolkit/Panel.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{
template <class T> T* StartSpring(engine::Object& object_, const engine::Vector3& target_, float strength_)
{
    T* spring = object_.GetComponent<T>();
    if (!spring)
        spring = object_.AddComponent<T>();
    if (!spring)
        return nullptr;
    spring->SetTarget(target_);
    spring->SetStrength(strength_);
    // Finish callbacks therefore have to be added after Begin returns.
    spring->onFinished().Clear();
    spring->SetEnabled(true);
    return spring;
}
} // namespace

void SpringMove::SetStrength(float strength_)
{
    _strength = std::isfinite(strength_) ? std::max(0.0f, strength_) : 0.0f;
}

void SpringMove::Update()
{
    const engine::Time& time = engine::Engine::Current().GetTime();
    const float dt = _ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    const engine::Vector3 current = _Current();
    // Exponential, so two short frames cover the same share as one long one: strength 13 over 0.1
    // s closes 1 - e^-1.3, about 73% of the gap. Strength 0 gives 0 and no movement.
    const float k = 1.0f - std::exp(-_strength * dt);
    engine::Vector3 next = engine::Vector3::Lerp(current, _target, k);
    const bool arrived = engine::Vector3::Distance(next, _target) < ARRIVAL_DISTANCE;
    if (arrived)
        next = _target;
    _MoveTo(next);
    if (arrived)
    {
        // Disabled before the callbacks, so one that enables the spring again is not undone.
        SetEnabled(false);
        _onFinished.Invoke();
    }
}

SpringPosition* SpringPosition::Begin(engine::Object& object_, const engine::Vector3& target_,
                                      float strength_)
{
    return StartSpring<SpringPosition>(object_, target_, strength_);
}

engine::Vector3 SpringPosition::_Current() const
{
    return GetObject().localPosition();
}

void SpringPosition::_MoveTo(const engine::Vector3& position_)
{
    GetObject().SetLocalPosition(position_);
}

SpringPanel* SpringPanel::Begin(engine::Object& panelObject_, const engine::Vector3& target_, float strength_)
{
    return StartSpring<SpringPanel>(panelObject_, target_, strength_);
}

engine::Vector3 SpringPanel::_Current() const
{
    return GetObject().localPosition();
}

void SpringPanel::_MoveTo(const engine::Vector3& position_)
{
    if (auto* panel = GetComponent<Panel>())
        panel->MoveTo({position_.x, position_.y});
    else
        GetObject().SetLocalPosition(position_);
}

} // namespace toolkit
