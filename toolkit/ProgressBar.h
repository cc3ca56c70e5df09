#pragma once
// A value in [0, 1] shown by a foreground widget: a filled sprite's fill amount, or else the
// foreground's length along the bar. Interactive bars (sliders) follow the pointer. The scroll bar
// adds a thumb size and drives a scroll view.

#include "engine/core/Component.h"
#include "toolkit/Callbacks.h"
#include "toolkit/PointerListener.h"
#include "toolkit/Sprite.h"

namespace toolkit
{

class ProgressBar : public engine::Component, public PointerListener
{
public:
    void Awake() override;

    float value() const { return _value; }
    // Clamped to [0, 1] and snapped to the steps; onChange runs when it changes.
    void SetValue(float value_);
    // 0 or 1: continuous; 2 or more: that many evenly spaced values.
    int numberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps_);

    Widget* foreground() const { return _foreground.Get(); }
    // The foreground's current size is its size at value 1.
    void SetForeground(Widget* foreground_);
    FillDirection direction() const { return _direction; }
    void SetDirection(FillDirection direction_);
    bool interactive() const { return _interactive; }
    void SetInteractive(bool on_);

    Callbacks<float>& onChange() { return _onChange; }

    void OnPress(bool pressed_) override;
    bool WantsDrag() const override { return _interactive; }
    void OnDrag(Vector2 delta_) override;

protected:
    virtual void _UpdateVisuals();
    // The value at the pointer, from the bar's track.
    virtual float _ValueAtPointer() const;
    // The track: the bar's own widget, else the foreground at full size.
    Rect _TrackRect() const;
    // A point in design units into this object's local space.
    Vector2 _ToLocal(Vector2 design_) const;

    engine::Handle<Widget> _foreground;
    Vector2 _fullSize;
    FillDirection _direction = FillDirection::HORIZONTAL;
    float _value = 1;
    int _steps = 0;
    bool _interactive = false;
    Callbacks<float> _onChange;
};

class ScrollBar : public ProgressBar
{
public:
    ScrollBar()
    {
        _value = 0;
        _interactive = true;
    }

    // The thumb's share of the track, in [0, 1].
    float barSize() const { return _barSize; }
    void SetBarSize(float size_);
    // Sets value and size together, with onChange only for a value change made by the player.
    void SetQuietly(float value_, float size_);

    Callbacks<>& onDragStarted() { return _onDragStarted; }
    Callbacks<>& onDragFinished() { return _onDragFinished; }
    bool isDragging() const { return _dragging; }

    void OnPress(bool pressed_) override;
    bool WantsDrag() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vector2 delta_) override;
    void OnDragEnd() override;

protected:
    // Vertical bars run from the top: value 0 puts the thumb at the top.
    void _UpdateVisuals() override;
    float _ValueAtPointer() const override;

private:
    float _barSize = 1;
    bool _dragging = false;
    bool _pressed = false;
    Callbacks<> _onDragStarted;
    Callbacks<> _onDragFinished;
};

} // namespace toolkit
