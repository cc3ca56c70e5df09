#pragma once
// A particle emitter for visual effects: particles are born at the emitter (in bursts and at a
// rate), fly with a speed and direction drawn from ranges, fall under gravity, and change size and
// colour over their life. Only the simulation lives here; whatever draws the effect reads the
// particles. Stop ends the emission; the particles already out live on until their life ends.

#include "engine/core/Component.h"
#include "engine/core/Math3D.h"
#include "engine/platform/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine
{

struct Particle
{
    Vector3 position; // local to the emitter's object
    Vector3 velocity; // units per second
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0; // degrees
    float spin = 0;     // degrees per second
};

struct ParticleSettings
{
    // Seconds the emitter emits; with loop it starts over after that.
    float duration = 1;
    bool loop = false;
    bool playOnEnable = true;
    // Particles born at the start, and then per second while emitting.
    int burstCount = 10;
    float rate = 0;
    int maxParticles = 64;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    float speedMin = 60, speedMax = 160;
    // Directions in degrees, counter-clockwise from +x.
    float angleMin = 0, angleMax = 360;
    // Births spread over a circle of this radius.
    float radius = 0;
    // Added to the vertical speed per second (negative pulls down).
    float gravity = 0;
    float sizeMin = 12, sizeMax = 24;
    // Size at the end of a particle's life, as a factor of its start size.
    float endSizeFactor = 0.2f;
    float spinMin = 0, spinMax = 0;
    Color startColor{255, 255, 255, 255};
    Color endColor{255, 255, 255, 0};
    // Game time by default, so effects slow down with the battle.
    bool useUnscaledTime = false;
};

class ParticleSystem final : public Component
{
public:
    void OnEnable() override;
    void Update() override;

    ParticleSettings& settings() { return _settings; }
    const ParticleSettings& settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings_) { _settings = settings_; }

    // Starts emitting from the beginning (the burst again).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops emitting and drops every particle at once.
    void Clear();
    // Advances the simulation by dt_ seconds (what Update does with the frame time).
    void Simulate(float dt_);

    bool isEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool isAlive() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Size and colour of a particle at its age.
    float SizeOf(const Particle& particle_) const;
    Color ColorOf(const Particle& particle_) const;
    // How long the effect lasts when it does not loop: emission plus the longest particle life.
    float totalDuration() const { return _settings.duration + _settings.lifetimeMax; }

private:
    void _Emit(int count_);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    float _time = 0;
    float _rateCarry = 0;
    bool _emitting = false;
};

} // namespace engine
