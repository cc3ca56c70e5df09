#pragma once
// Game time as the battle rules read it: the frame loop's scaled clock, or 0 outside a frame loop.

#include "engine/Engine.h"

namespace mf
{

class BattleClock
{
public:
    static double Now()
    {
        return engine::Engine::Exists() ? engine::Engine::Current().GetTime().time() : 0.0;
    }
    static float DeltaTime()
    {
        return engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime() : 0.0f;
    }
};

} // namespace mf
