#pragma once
// Shared wait instructions: routines await these instead of making a new wait each time.

#include "engine/routine/Waits.h"

namespace mf
{

struct StaticWaits
{
    static inline const engine::EndOfFrame waitForEndOfFrame{};
    static inline const engine::FixedStep waitFixedUpdate{};
};

} // namespace mf
