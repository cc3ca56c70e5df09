#pragma once
// The battle speed: the engine's global time scale, remembered as a local preference.

namespace mf
{

class TimeScaleManager
{
public:
    static TimeScaleManager& instance();

    void Initialize();
    void UnInitialize() {}
    // The battle scene restores the stored speed; every other scene runs at 1.
    void Reset(bool isBattleScene_);
    // Negative values become 0; the value is stored for the next battle.
    void SetTimeScale(float value_);
    float GetTimeScale() const;
};

} // namespace mf
