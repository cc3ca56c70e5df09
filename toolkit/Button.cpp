/*
 * Turns pointer events into one of four looks and puts it on a target widget. The handlers record
 * hover and press flags, pick a state from them and pass it through _SetState to _Apply, which
 * writes the colour and, for a sprite, the sprite name. The look setters end in _Apply too, so a
 * change shows at once. Disabled outranks pressed, and pressed outranks hover.
 */
#include "toolkit/Button.h"

#include "toolkit/Sprite.h"

namespace toolkit
{

void Button::Awake()
{
    if (!_target)
        SetTarget(GetComponent<Widget>());
    MakeTouchable(*this);
}

void Button::OnDisable()
{
    // Dropping both flags keeps a button that is enabled again from coming back hovered or
    // pressed.
    _hovered = false;
    _pressed = false;
    _SetState(_isEnabled ? ButtonState::NORMAL : ButtonState::DISABLED);
}

void Button::SetTarget(Widget* target_)
{
    // Looks already filled in survive a change of target, so a second widget takes on the first
    // one's colours.
    _target = target_;
    if (!target_)
        return;
    // The target's current look is the normal one unless one was given.
    if (!_colors[0])
        _colors[0] = target_->color();
    // Without looks of their own, a press darkens and a disabled button greys out.
    if (!_colors[2])
        _colors[2] = Multiply(*_colors[0], {200, 200, 200, 255});
    if (!_colors[3])
        _colors[3] = Multiply(*_colors[0], {128, 128, 128, 255});
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && _sprites[0].empty())
        _sprites[0] = sprite->spriteName();
    _Apply();
}

void Button::SetStateColor(ButtonState state_, engine::Color color_)
{
    _colors[static_cast<size_t>(state_)] = color_;
    _Apply();
}

void Button::SetStateSprite(ButtonState state_, const std::string& spriteName_)
{
    _sprites[static_cast<size_t>(state_)] = spriteName_;
    _Apply();
}

void Button::SetIsEnabled(bool enabled_)
{
    _isEnabled = enabled_;
    if (!enabled_)
        _pressed = false;
    _SetState(!enabled_  ? ButtonState::DISABLED
              : _pressed ? ButtonState::PRESSED
              : _hovered ? ButtonState::HOVER
                         : ButtonState::NORMAL);
}

void Button::OnHover(bool over_)
{
    _hovered = over_;
    // While pressed, just the flag changes; OnPress reads it on release to choose hover or normal.
    if (_isEnabled && !_pressed)
        _SetState(over_ ? ButtonState::HOVER : ButtonState::NORMAL);
}

void Button::OnPress(bool pressed_)
{
    if (!_isEnabled)
        return;
    _pressed = pressed_;
    _SetState(pressed_ ? ButtonState::PRESSED : _hovered ? ButtonState::HOVER : ButtonState::NORMAL);
}

void Button::OnClick()
{
    if (_isEnabled)
        _onClick.Invoke();
}

void Button::_SetState(ButtonState state_)
{
    _state = state_;
    _Apply();
}

void Button::_Apply()
{
    Widget* target = _target.Get();
    if (!target)
        return;
    // Hover gets no default colour in SetTarget, so when unset it shows the normal one.
    const size_t index = static_cast<size_t>(_state);
    if (_colors[index])
        target->SetColor(*_colors[index]);
    else if (_colors[0])
        target->SetColor(*_colors[0]);
    if (auto* sprite = dynamic_cast<Sprite*>(target))
    {
        const std::string& name = _sprites[index].empty() ? _sprites[0] : _sprites[index];
        if (!name.empty())
            sprite->SetSpriteName(name);
    }
}

void EventTrigger::Awake()
{
    MakeTouchable(*this);
}

} // namespace toolkit
