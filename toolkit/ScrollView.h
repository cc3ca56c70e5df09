#pragma once
// A drag-scroll view on a clipping panel: the content (every widget below the panel) follows the
// finger along the allowed axes, keeps moving with momentum after a flick and slows down, and is
// held within the view: dragged past an end it gives way at half speed and springs back on release.
// Optional scroll bars show and set the position.

#include "engine/core/Component.h"
#include "toolkit/Callbacks.h"
#include "toolkit/Geometry.h"
#include "toolkit/PointerListener.h"

#include <cstdint>

namespace toolkit
{

class Panel;
class ScrollBar;

enum class Movement : uint8_t
{
    HORIZONTAL,
    VERTICAL,
    UNRESTRICTED,
};

class ScrollView : public engine::Component, public PointerListener
{
public:
    // Speeds below this (design units per second) end the momentum.
    static constexpr float STOP_SPEED = 5;
    static constexpr float SPRING_STRENGTH = 13;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    Panel* panel() const;
    Movement movement() const { return _movement; }
    void SetMovement(Movement movement_) { _movement = movement_; }
    bool restrictWithinPanel() const { return _restrict; }
    void SetRestrictWithinPanel(bool on_) { _restrict = on_; }
    bool disableDragIfFits() const { return _disableDragIfFits; }
    void SetDisableDragIfFits(bool on_) { _disableDragIfFits = on_; }
    // How fast the momentum dies, per second.
    float dampenStrength() const { return _dampen; }
    void SetDampenStrength(float strength_) { _dampen = strength_ > 0 ? strength_ : 0.0f; }
    // Extra room beyond the content, split between both ends of each axis.
    Vector2 extraBound() const { return _extraBound; }
    void SetExtraBound(Vector2 extra_);

    ScrollBar* horizontalScrollBar() const;
    ScrollBar* verticalScrollBar() const;
    void SetHorizontalScrollBar(ScrollBar* bar_);
    void SetVerticalScrollBar(ScrollBar* bar_);

    // The content's bounds in the panel's local space (widgets below the panel, plus the extra).
    Rect bounds();
    // Marks the bounds for recomputing (children were moved, added or removed).
    void InvalidateBounds() { _boundsDirty = true; }
    bool shouldMoveHorizontally();
    bool shouldMoveVertically();
    bool isDragging() const { return _dragging; }
    // Design units per second, in the panel's parent space.
    Vector2 momentum() const { return _momentum; }
    void SetMomentum(Vector2 momentum_) { _momentum = momentum_; }

    // Moves the content by delta_ (the panel's parent space), the clip the other way.
    void MoveRelative(Vector2 delta_);
    // The offset that would bring the content back within the view (zero when it is).
    Vector2 ConstrainOffset();
    // Brings the content back within the view, at once or with a spring; false when it was inside.
    bool RestrictWithinBounds(bool instant_);
    // The view over the content by fractions: (0, 0) shows the top-left, (1, 1) the bottom-right.
    void SetDragAmount(float x_, float y_, bool updateScrollBars_ = true);
    // Back to the top-left; momentum and springs stop.
    void ResetPosition();
    void UpdateScrollBars();
    // Cuts the momentum and any spring, as a touch does.
    void Stop();

    Callbacks<>& onDragStarted() { return _onDragStarted; }
    Callbacks<>& onDragFinished() { return _onDragFinished; }
    Callbacks<>& onStoppedMoving() { return _onStoppedMoving; }

    // Pointer input, also for items that forward their drags here.
    void OnPress(bool pressed_) override;
    bool WantsDrag() const override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta_) override;
    void OnDragEnd() override;

private:
    Vector2 _AxisMask() const;
    float _Dt() const;
    void _BarChanged(bool vertical_, float value_);

    Movement _movement = Movement::VERTICAL;
    bool _restrict = true;
    bool _disableDragIfFits = false;
    float _dampen = 4;
    Vector2 _extraBound;
    engine::Handle<engine::Component> _horizontalBar; // ScrollBar
    engine::Handle<engine::Component> _verticalBar;   // ScrollBar
    int _horizontalBarListener = 0;
    int _verticalBarListener = 0;
    int _clipListener = 0;
    Rect _bounds;
    bool _boundsDirty = true;
    uint64_t _boundsFrame = 0;
    bool _dragging = false;
    bool _pressed = false;
    bool _moving = false;
    uint64_t _lastDragFrame = 0;
    bool _updatingBars = false;
    Vector2 _momentum;
    Callbacks<> _onDragStarted;
    Callbacks<> _onDragFinished;
    Callbacks<> _onStoppedMoving;
};

} // namespace toolkit
