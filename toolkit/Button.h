#pragma once
// A button: a look per state (normal, hover, pressed, disabled) shown on its target widget as a
// colour and, for a sprite target, a sprite name, and click callbacks. Looks change in the frame
// of the touch.

#include "engine/core/Component.h"
#include "toolkit/Callbacks.h"
#include "toolkit/PointerListener.h"
#include "toolkit/Widget.h"

#include <array>
#include <optional>
#include <string>

namespace toolkit
{

enum class ButtonState : uint8_t
{
    NORMAL,
    HOVER,
    PRESSED,
    DISABLED,
};

class Button : public engine::Component, public PointerListener
{
public:
    void Awake() override;
    void OnDisable() override;

    // The widget that shows the state; the widget on the button's object by default.
    Widget* target() const { return _target.Get(); }
    void SetTarget(Widget* target_);
    void SetStateColor(ButtonState state_, engine::Color color_);
    // For a sprite target; an empty name keeps the normal sprite.
    void SetStateSprite(ButtonState state_, const std::string& spriteName_);

    bool isEnabled() const { return _isEnabled; }
    // A disabled button shows its disabled look and neither presses nor clicks.
    void SetIsEnabled(bool enabled_);
    ButtonState state() const { return _state; }

    Callbacks<>& onClick() { return _onClick; }

    void OnHover(bool over_) override;
    void OnPress(bool pressed_) override;
    void OnClick() override;

private:
    void _SetState(ButtonState state_);
    void _Apply();

    engine::Handle<Widget> _target;
    std::array<std::optional<engine::Color>, 4> _colors;
    std::array<std::string, 4> _sprites;
    ButtonState _state = ButtonState::NORMAL;
    bool _isEnabled = true;
    bool _hovered = false;
    bool _pressed = false;
    Callbacks<> _onClick;
};

// Callbacks for every pointer event on its object, for views that need more than a click.
class EventTrigger : public engine::Component, public PointerListener
{
public:
    void Awake() override;

    Callbacks<> onPress, onRelease, onClick, onDragStart, onDragEnd;
    Callbacks<bool> onHover, onSelect;
    Callbacks<Vector2> onDrag;
    Callbacks<engine::Object&> onDragOver, onDragOut, onDrop;
    // Drops reach this object only when it accepts them.
    bool acceptsDrops = false;

    void OnHover(bool over_) override { onHover.Invoke(over_); }
    void OnPress(bool pressed_) override { pressed_ ? onPress.Invoke() : onRelease.Invoke(); }
    void OnClick() override { onClick.Invoke(); }
    void OnSelect(bool selected_) override { onSelect.Invoke(selected_); }
    // Drags stay with a scroll view above unless this trigger listens to them.
    bool WantsDrag() const override { return !onDragStart.empty() || !onDrag.empty() || !onDragEnd.empty(); }
    void OnDragStart() override { onDragStart.Invoke(); }
    void OnDrag(Vector2 delta_) override { onDrag.Invoke(delta_); }
    void OnDragEnd() override { onDragEnd.Invoke(); }
    void OnDragOver(engine::Object& dragged_) override { onDragOver.Invoke(dragged_); }
    void OnDragOut(engine::Object& dragged_) override { onDragOut.Invoke(dragged_); }
    bool WantsDrop() const override { return acceptsDrops; }
    void OnDrop(engine::Object& dropped_) override { onDrop.Invoke(dropped_); }
};

} // namespace toolkit
