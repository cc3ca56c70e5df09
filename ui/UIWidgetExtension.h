#pragma once
// A widget that adapts to screens taller than 16:9: it scales up (or down) by how much taller the
// screen is than the design, so it keeps filling (or keeps fitting) the screen.

#include "toolkit/Widget.h"

namespace mf
{

class UIWidgetExtension : public toolkit::Widget
{
public:
    static constexpr float DEFAULT_RESOLUTION_RATIO = 0.5625f;
    // A little above the design ratio, so 16:9 and wider screens keep scale 1.
    static constexpr float TALL_SCREEN_RATIO = 0.5725f;

    void Update() override;

    bool applyToLager() const { return _applyToLager; }
    void SetApplyToLager(bool on_) { _applyToLager = on_; }

    // The scale for a screen of that size.
    static float ScaleFor(float screenWidth_, float screenHeight_, bool applyToLager_);

private:
    bool _applyToLager = false;
};

} // namespace mf
