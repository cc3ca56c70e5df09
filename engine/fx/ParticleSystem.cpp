/*
 * Simulates an emitter and its particles in plain memory. Update picks the frame's time step and
 * hands it to Simulate, which moves and removes the living particles before it adds new ones.
 * Births from Play, the rate and the loop all pass through _Emit, which keeps the particle limit.
 * SizeOf and ColorOf work out the current look from a particle's age on request.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{
constexpr float RADIANS = std::numbers::pi_v<float> / 180.0f;

uint8_t LerpByte(uint8_t a_, uint8_t b_, float t_)
{
    // Rounds to the nearest value: from 255 to 0 at t_ = 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(a_ + (static_cast<float>(b_) - a_) * t_));
}
} // namespace

void ParticleSystem::OnEnable()
{
    if (_settings.playOnEnable)
        Play();
}

void ParticleSystem::Update()
{
    if (!Engine::Exists())
        return;
    const Time& time = Engine::Current().GetTime();
    Simulate(_settings.useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

void ParticleSystem::Play()
{
    _particles.clear();
    _time = 0;
    _rateCarry = 0;
    _emitting = true;
    _Emit(_settings.burstCount);
}

void ParticleSystem::Stop()
{
    _emitting = false;
}

void ParticleSystem::Clear()
{
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Simulate(float dt_)
{
    // The negated test also turns away a NaN step, which dt_ <= 0 would let through.
    if (!(dt_ > 0))
        return;
    for (Particle& p : _particles)
    {
        p.age += dt_;
        // Velocity changes before position, so gravity counts in the same step: from rest with
        // gravity -100 and dt_ 0.1, velocity becomes -10 and the particle moves by -1.
        p.velocity.y += _settings.gravity * dt_;
        p.position += p.velocity * dt_;
        p.rotation += p.spin * dt_;
    }
    // Removed before the births below, so the dead free their places under maxParticles.
    std::erase_if(_particles, [](const Particle& p_) { return p_.age >= p_.lifetime; });

    if (!_emitting)
        return;
    _time += dt_;
    _rateCarry += _settings.rate * dt_;
    // Only whole particles are born and the fraction is carried: rate 25 with steps of 0.1 gives
    // 2.5, so 2 births now and 3 in the next step.
    const int births = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(births);
    _Emit(births);
    if (_time >= _settings.duration)
    {
        if (_settings.loop)
        {
            _time = 0;
            _Emit(_settings.burstCount);
        }
        else
            _emitting = false;
    }
}

float ParticleSystem::SizeOf(const Particle& particle_) const
{
    const float t =
        particle_.lifetime > 0 ? std::clamp(particle_.age / particle_.lifetime, 0.0f, 1.0f) : 1.0f;
    // With startSize 20 and endSizeFactor 0.2, halfway through life gives 20 * 0.6 = 12.
    return particle_.startSize * (1 + (_settings.endSizeFactor - 1) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle_) const
{
    const float t =
        particle_.lifetime > 0 ? std::clamp(particle_.age / particle_.lifetime, 0.0f, 1.0f) : 1.0f;
    const Color& a = _settings.startColor;
    const Color& b = _settings.endColor;
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

void ParticleSystem::_Emit(int count_)
{
    // The settings can change while particles live, so the limit may fall below the current count;
    // room is then 0, not negative.
    const int room = std::max(0, _settings.maxParticles - static_cast<int>(_particles.size()));
    count_ = std::min(count_, room);
    for (int i = 0; i < count_; ++i)
    {
        Particle p;
        const float angle = EffectRandom::Range(_settings.angleMin, _settings.angleMax) * RADIANS;
        const float speed = EffectRandom::Range(_settings.speedMin, _settings.speedMax);
        const float along = EffectRandom::Range(0.0f, 2 * std::numbers::pi_v<float>);
        const float out = _settings.radius > 0 ? EffectRandom::Range(0.0f, _settings.radius) : 0.0f;
        p.position = {std::cos(along) * out, std::sin(along) * out, 0};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.lifetime = std::max(0.01f, EffectRandom::Range(_settings.lifetimeMin, _settings.lifetimeMax));
        p.startSize = EffectRandom::Range(_settings.sizeMin, _settings.sizeMax);
        p.spin = EffectRandom::Range(_settings.spinMin, _settings.spinMax);
        p.rotation = EffectRandom::Range(0.0f, 360.0f);
        _particles.push_back(p);
    }
}

} // namespace engine
