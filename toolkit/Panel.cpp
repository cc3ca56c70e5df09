/*
 * Keeps a panel's clip window and tells listeners when its offset moves. The visible region is the
 * base region plus the clip offset, and MoveBy and MoveTo change position and offset by opposite
 * amounts before they notify. A move of zero returns early and notifies nobody.
 */
#include "toolkit/Panel.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

void Panel::SetAlpha(float alpha_)
{
    // std::clamp would let a NaN through, so a value that isn't finite becomes fully opaque
    // instead.
    _alpha = std::isfinite(alpha_) ? std::clamp(alpha_, 0.0f, 1.0f) : 1.0f;
}

void Panel::SetBaseClipRegion(const ClipRegion& region_)
{
    _baseClipRegion = region_;
    _baseClipRegion.w = std::max(0.0f, region_.w);
    _baseClipRegion.h = std::max(0.0f, region_.h);
}

void Panel::SetClipOffset(Vector2 offset_)
{
    if (offset_ == _clipOffset)
        return;
    _clipOffset = offset_;
    _NotifyClipMoved();
}

ClipRegion Panel::FinalClipRegion() const
{
    return {_baseClipRegion.x + _clipOffset.x, _baseClipRegion.y + _clipOffset.y, _baseClipRegion.w,
            _baseClipRegion.h};
}

Rect Panel::ViewRect() const
{
    const Rect full = FinalClipRegion().ToRect();
    // Softness is capped at half the size, so a wide border shrinks the view to its middle and not
    // to a negative size.
    const float sx = std::min(_clipSoftness.x, full.w * 0.5f);
    const float sy = std::min(_clipSoftness.y, full.h * 0.5f);
    return {full.x + sx, full.y + sy, full.w - 2 * sx, full.h - 2 * sy};
}

void Panel::MoveBy(Vector2 delta_)
{
    if (delta_.x == 0 && delta_.y == 0)
        return;
    engine::Object& object = GetObject();
    engine::Vector3 position = object.localPosition();
    position.x += delta_.x;
    position.y += delta_.y;
    object.SetLocalPosition(position);
    _clipOffset = {_clipOffset.x - delta_.x, _clipOffset.y - delta_.y};
    _NotifyClipMoved();
}

void Panel::MoveTo(Vector2 position_)
{
    engine::Object& object = GetObject();
    engine::Vector3 position = object.localPosition();
    const Vector2 delta{position_.x - position.x, position_.y - position.y};
    if (delta.x == 0 && delta.y == 0)
        return;
    // The target is assigned and not added as a delta, so rounding can't leave the panel slightly
    // off it.
    position.x = position_.x;
    position.y = position_.y;
    object.SetLocalPosition(position);
    _clipOffset = {_clipOffset.x - delta.x, _clipOffset.y - delta.y};
    _NotifyClipMoved();
}

int Panel::AddClipMoveListener(ClipMoveListener listener_)
{
    const int id = _nextListenerId++;
    _clipListeners.emplace_back(id, std::move(listener_));
    return id;
}

void Panel::RemoveClipMoveListener(int id_)
{
    std::erase_if(_clipListeners, [id_](const auto& entry_) { return entry_.first == id_; });
}

// Because a copy is walked, a listener removed during the round is still called in it, and one
// added waits for the next.
void Panel::_NotifyClipMoved()
{
    // A listener may add or remove listeners; walk a copy.
    auto listeners = _clipListeners;
    for (auto& [id, listener] : listeners)
        if (listener)
            listener(*this);
}

} // namespace toolkit
