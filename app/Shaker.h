#pragma once
// Shakes a UI object about its rest position: a random offset inside a circle that shrinks to
// nothing over the duration, in real time so the battle speed does not change it.

#include "engine/core/Component.h"
#include "engine/core/Math3D.h"

namespace mf
{

class Shaker : public engine::Component
{
public:
    void Update() override;

    // Starts from the object's current position (a shake during a shake rests where it is now).
    void Shake();
    // One frame of dt_ seconds; what Update does with the unscaled frame time.
    void Step(float dt_);

    float duration() const { return _duration; }
    void SetDuration(float seconds_) { _duration = seconds_; }
    float power() const { return _power; }
    void SetPower(float power_) { _power = power_; }
    bool isShaking() const { return _useShake; }
    const engine::Vector3& defaultPos() const { return _defaultPos; }

private:
    engine::Vector3 _defaultPos;
    float _duration = 0.5f;
    float _power = 5;
    bool _useShake = false;
    float _elapsed = 0;
};

} // namespace mf
