#pragma once
// Draws the particles of the particle system on the same object, each a soft dot from the UI atlas
// (or a plain square without one), so effects take their place in the UI's draw order.

#include "toolkit/Widget.h"

#include <string>

namespace mf
{

class UIParticleWidget : public toolkit::Widget
{
public:
    static constexpr const char* DOT_SPRITE = "particle_dot";

    void Fill(toolkit::DrawContext& ctx_) override;
};

} // namespace mf
