/*
 * Moves an object around a remembered rest position for a limited time. Shake stores the position
 * and starts the clock, then Step, called by Update on each frame, places the object until the
 * duration has passed.
 */
#include "app/Shaker.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace mf
{

void Shaker::Shake()
{
    _elapsed = 0;
    _defaultPos = GetObject().localPosition();
    _useShake = true;
}

void Shaker::Update()
{
    if (_useShake && engine::Engine::Exists())
        Step(engine::Engine::Current().GetTime().unscaledDeltaTime());
}

void Shaker::Step(float dt_)
{
    if (!_useShake)
        return;
    _elapsed += dt_;
    // The last step puts back the exact rest position, so no offset remains.
    if (_elapsed >= _duration)
    {
        _useShake = false;
        _elapsed = 0;
        GetObject().SetLocalPosition(_defaultPos);
        return;
    }
    // A uniform point inside the unit circle, by rejection.
    float x = 0, y = 0;
    // A corner draw such as (0.9, 0.9) sums to 1.62 and is drawn again.
    do
    {
        x = engine::EffectRandom::Range(-1.0f, 1.0f);
        y = engine::EffectRandom::Range(-1.0f, 1.0f);
    } while (x * x + y * y > 1.0f);
    // With the default duration 0.5 and power 5, the reach at 0.25 seconds is 2.5.
    const float reach = (1.0f - _elapsed / _duration) * _power;
    GetObject().SetLocalPosition(_defaultPos + engine::Vector3(x * reach, y * reach, 0));
}

} // namespace mf
