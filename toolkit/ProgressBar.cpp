/*
 * Holds a value from 0 to 1, draws it through a foreground widget and lets the pointer change it.
 * Pointer events become a value through _ValueAtPointer and go to SetValue, which snaps, redraws
 * and then runs onChange. ScrollBar overrides the drawing and the pointer mapping, so the same
 * SetValue moves a thumb along the track instead of resizing a fill. SetQuietly bypasses SetValue,
 * which lets an owner update the bar without hearing its own change back.
 */
#include "toolkit/ProgressBar.h"

#include "toolkit/UIInput.h"
#include "toolkit/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{
float Clean01(float v_)
{
    return std::isfinite(v_) ? std::clamp(v_, 0.0f, 1.0f) : 0.0f;
}
// Design units per unit of the object's local space.
float LocalScale(const engine::Object& object_)
{
    // Used to turn a pointer movement into local units by division. Without a root the root scale
    // counts as 1, and a zero object scale gives 1 so that the caller never divides by zero.
    const UIRoot* root = object_.GetComponentInParent<UIRoot>();
    const float rootScale = root ? root->scale() : 1.0f;
    const float lossy = object_.lossyScale().x;
    return lossy != 0 ? lossy / rootScale : 1.0f;
}
} // namespace

void ProgressBar::Awake()
{
    if (_interactive)
        MakeTouchable(*this);
    _UpdateVisuals();
}

void ProgressBar::SetValue(float value_)
{
    float v = Clean01(value_);
    // With 5 steps the values lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
    if (_steps > 1)
        v = std::round(v * (_steps - 1)) / (_steps - 1);
    if (v == _value)
        return;
    _value = v;
    _UpdateVisuals();
    _onChange.Invoke(_value);
}

void ProgressBar::SetNumberOfSteps(int steps_)
{
    _steps = std::max(0, steps_);
    // Passes the current value through SetValue again to snap it to the new steps, which runs
    // onChange if it moves.
    SetValue(_value);
}

void ProgressBar::SetForeground(Widget* foreground_)
{
    _foreground = foreground_;
    // _UpdateVisuals scales from this stored size and not from the current one, so repeated
    // updates don't compound. Pass the widget while it has its full length.
    if (foreground_)
        _fullSize = foreground_->size();
    _UpdateVisuals();
}

void ProgressBar::SetDirection(FillDirection direction_)
{
    _direction = direction_;
    _UpdateVisuals();
}

void ProgressBar::SetInteractive(bool on_)
{
    _interactive = on_;
    if (on_)
        MakeTouchable(*this);
}

void ProgressBar::_UpdateVisuals()
{
    Widget* fg = _foreground.Get();
    if (!fg)
        return;
    if (auto* sprite = dynamic_cast<Sprite*>(fg); sprite && sprite->type() == SpriteType::FILLED)
    {
        sprite->SetFillDirection(_direction);
        sprite->SetFillAmount(_value);
        return;
    }
    if (_direction == FillDirection::HORIZONTAL)
        fg->SetSize(_fullSize.x * _value, _fullSize.y);
    else
        fg->SetSize(_fullSize.x, _fullSize.y * _value);
}

Rect ProgressBar::_TrackRect() const
{
    // With neither an own widget nor a foreground the track is empty, and the pointer mapping then
    // keeps the current value.
    if (auto* own = GetComponent<Widget>())
        return own->LocalRect();
    Widget* fg = _foreground.Get();
    if (!fg)
        return {};
    const Vector2 p = PivotOffset(fg->pivot());
    const engine::Vector3 at = fg->GetObject().localPosition();
    return {at.x - p.x * _fullSize.x, at.y - p.y * _fullSize.y, _fullSize.x, _fullSize.y};
}

Vector2 ProgressBar::_ToLocal(Vector2 screen_) const
{
    const UIRoot* root = GetObject().GetComponentInParent<UIRoot>();
    const float w = root ? root->screenWidth() : UIRoot::DESIGN_WIDTH;
    const float h = root ? root->screenHeight() : UIRoot::DESIGN_HEIGHT;
    // Moves the origin from the top-left corner to the centre and turns y upwards: on a 1280x720
    // screen (0, 0) becomes (-640, 360).
    const engine::Vector3 local =
        GetObject().InverseTransformPoint({screen_.x - w * 0.5f, h * 0.5f - screen_.y});
    return {local.x, local.y};
}

float ProgressBar::_ValueAtPointer() const
{
    const Rect track = _TrackRect();
    const Vector2 p = _ToLocal(UIInput::Instance().pointer());
    if (_direction == FillDirection::HORIZONTAL)
        return track.w > 0 ? (p.x - track.x) / track.w : _value;
    return track.h > 0 ? (p.y - track.y) / track.h : _value;
}

void ProgressBar::OnPress(bool pressed_)
{
    if (pressed_ && _interactive)
        SetValue(_ValueAtPointer());
}

void ProgressBar::OnDrag(Vector2 delta_)
{
    (void)delta_;
    if (_interactive)
        SetValue(_ValueAtPointer());
}

void ScrollBar::SetBarSize(float size_)
{
    _barSize = Clean01(size_);
    _UpdateVisuals();
}

void ScrollBar::SetQuietly(float value_, float size_)
{
    _value = Clean01(value_);
    _barSize = Clean01(size_);
    _UpdateVisuals();
}

void ScrollBar::_UpdateVisuals()
{
    Widget* thumb = _foreground.Get();
    if (!thumb)
        return;
    const Rect track = _TrackRect();
    const Vector2 p = PivotOffset(thumb->pivot());
    engine::Vector3 at = thumb->GetObject().localPosition();
    if (_direction == FillDirection::HORIZONTAL)
    {
        const float length = track.w * _barSize;
        thumb->SetWidth(length);
        at.x = track.x + (track.w - length) * _value + p.x * length;
    }
    else
    {
        const float length = track.h * _barSize;
        thumb->SetHeight(length);
        // The thumb hangs from its top edge. With a track from 0 to 200, size 0.25 and value 0.4,
        // the length is 50 and the top 200 - 150 * 0.4 = 140, so a centred pivot lands at 115.
        const float top = track.yMax() - (track.h - length) * _value;
        at.y = top - (1 - p.y) * length;
    }
    thumb->GetObject().SetLocalPosition(at);
}

float ScrollBar::_ValueAtPointer() const
{
    const Rect track = _TrackRect();
    const Vector2 p = _ToLocal(UIInput::Instance().pointer());
    if (_direction == FillDirection::HORIZONTAL)
    {
        const float room = track.w * (1 - _barSize);
        return room > 0 ? (p.x - track.x - track.w * _barSize * 0.5f) / room : _value;
    }
    const float room = track.h * (1 - _barSize);
    // The inverse of the thumb placement, with the thumb's middle at the pointer: 115 on that
    // track gives (200 - 115 - 25) / 150 = 0.4. A thumb that fills the track has no room, so the
    // value stays.
    return room > 0 ? (track.yMax() - p.y - track.h * _barSize * 0.5f) / room : _value;
}

void ScrollBar::OnPress(bool pressed_)
{
    _pressed = pressed_;
    if (!pressed_)
        return;
    // A press on the track outside the thumb jumps there.
    if (Widget* thumb = _foreground.Get())
    {
        const Vector2 p = _ToLocal(UIInput::Instance().pointer());
        const Rect r = thumb->LocalRect();
        const engine::Vector3 at = thumb->GetObject().localPosition();
        // A press on the thumb leaves the value alone, so a drag that starts there doesn't jump.
        if (Rect{r.x + at.x, r.y + at.y, r.w, r.h}.Contains(p))
            return;
    }
    SetValue(_ValueAtPointer());
}

void ScrollBar::OnDragStart()
{
    _dragging = true;
    _onDragStarted.Invoke();
}

void ScrollBar::OnDrag(Vector2 delta_)
{
    const Rect track = _TrackRect();
    const float scale = LocalScale(GetObject());
    if (_direction == FillDirection::HORIZONTAL)
    {
        const float room = track.w * (1 - _barSize);
        if (room > 0)
            SetValue(_value + delta_.x / scale / room);
    }
    else
    {
        const float room = track.h * (1 - _barSize);
        // Works from the movement and not the pointer's position, so the thumb keeps the point
        // where it was grabbed. Moving up lowers the value, hence the minus.
        if (room > 0)
            SetValue(_value - delta_.y / scale / room);
    }
}

void ScrollBar::OnDragEnd()
{
    _dragging = false;
    _onDragFinished.Invoke();
}

} // namespace toolkit
