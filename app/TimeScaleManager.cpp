/*
 * Passes a speed on to the engine's clock; SetTimeScale also stores it in the local preferences,
 * where Reset finds it for the next battle.
 */
#include "app/TimeScaleManager.h"

#include "app/LocalPrefsManager.h"
#include "engine/Engine.h"

#include <algorithm>

namespace mf
{

namespace
{

void ApplyScale(float value_)
{
    // Without an engine this does nothing, though SetTimeScale still stores its value.
    if (engine::Engine::Exists())
        engine::Engine::Current().GetTime().SetTimeScale(value_);
}

} // namespace

TimeScaleManager& TimeScaleManager::instance()
{
    static TimeScaleManager manager;
    return manager;
}

void TimeScaleManager::Initialize()
{
    ApplyScale(1);
}

void TimeScaleManager::Reset(bool isBattleScene_)
{
    ApplyScale(isBattleScene_ ? LocalPrefsManager::instance().LoadFloatData(
                                    LocalPrefsManager::Key::GAME_TIME_SCALE, 1, false)
                              : 1);
}

void TimeScaleManager::SetTimeScale(float value_)
{
    // With 0 as the first argument, std::max also turns NaN into 0, because a comparison with NaN
    // is false.
    value_ = std::max(0.0f, value_);
    ApplyScale(value_);
    LocalPrefsManager::instance().SaveFloatData(LocalPrefsManager::Key::GAME_TIME_SCALE, value_, false);
}

float TimeScaleManager::GetTimeScale() const
{
    return engine::Engine::Exists() ? engine::Engine::Current().GetTime().timeScale() : 1.0f;
}

} // namespace mf
