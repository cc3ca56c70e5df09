#pragma once
// Stretches the widget on its object over the screen's visible design area, so a backdrop or a bar
// reaches the screen's edges at every aspect while the design's scale stays and the controls keep
// to the 1280x720 design area in the middle. The widget's object sits at its root's centre
// horizontally. ScreenTopAnchor keeps a group (a top bar and its buttons) as far below the screen's
// top edge as it is below the design's: on a taller screen it moves up with the edge.

#include "engine/core/Component.h"

namespace toolkit
{

enum class FillMode : uint8_t
{
    // Width and height take the visible area's (a plain colour).
    STRETCH,
    // Scaled evenly until it covers the visible area, its middle kept (a picture).
    COVER,
    // Only the width takes the visible area's (a bar along an edge).
    WIDTH,
};

class ScreenFill final : public engine::Component
{
public:
    FillMode mode() const { return _mode; }
    void SetMode(FillMode mode_) { _mode = mode_; }

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    // Sizes the widget now; nothing without a widget or a root.
    void Apply();

private:
    FillMode _mode = FillMode::STRETCH;
    float _designWidth = 0;
    float _designHeight = 0;
};

class ScreenTopAnchor final : public engine::Component
{
public:
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

private:
    bool _hasDesignY = false;
    float _designY = 0;
};

} // namespace toolkit
