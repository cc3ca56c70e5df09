#pragma once
// Frame time: scaled game time (stretched by the time scale) and unscaled real time, plus the
// fixed-step clock. The frame loop advances it; game code reads it.

#include <cstdint>

namespace engine
{

class Time
{
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // No frame advances game time by more than this, whatever its length or the time scale: a stall
    // cannot spiral, and a battle sped up on a slow screen moves in steps no longer than the ones the
    // replay verifier plays, so the same inputs reach the same result.
    static constexpr float MAXIMUM_DELTA_TIME = 0.25f;

    // Inside a fixed step deltaTime is the fixed step, as FixedUpdate code expects.
    float deltaTime() const { return _inFixedStep ? FIXED_DELTA_TIME : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double time() const { return _inFixedStep ? _fixedTime : _time; }
    double unscaledTime() const { return _unscaledTime; }
    float fixedDeltaTime() const { return FIXED_DELTA_TIME; }
    double fixedTime() const { return _fixedTime; }
    bool inFixedStep() const { return _inFixedStep; }
    // Frames begun so far: 1 during the first frame.
    uint64_t frameCount() const { return _frameCount; }

    float timeScale() const { return _timeScale; }
    // 0 pauses game time and fixed steps, 2 runs them twice as fast. Negative or non-finite is refused.
    bool SetTimeScale(float scale_);

    // Frame loop side: starts a frame of rawSeconds_ real seconds; returns how many fixed steps are due.
    int BeginFrame(double rawSeconds_);
    void BeginFixedStep();
    void EndFixedStep();
    // Back to the state before the first frame (time scale 1).
    void Reset() { *this = Time(); }

private:
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    double _fixedAccumulator = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
