#pragma once
// The turn-over of a card or a unit: the shown side narrows to nothing about the vertical axis, then
// the other side opens out; the side left hidden is deactivated.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace mf
{

class CardTurnOver
{
public:
    static constexpr float HALF_TIME = 0.1f;

    // Runs on the host that owns both sides; *done_ is set once the other side is fully open.
    static engine::Routine Play(engine::Object* shown_, engine::Object* hidden_, bool* done_);
};

} // namespace mf
