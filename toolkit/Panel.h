#pragma once
// A panel gathers the widgets below it (up to the next panel) into one draw layer: its depth orders
// the layer against other panels, its alpha fades the whole layer, and it may clip the layer to a
// region. Scrolling moves the panel and its clip offset in opposite directions, so the clip window
// stays put on screen while the content slides under it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace toolkit
{

enum class Clipping : uint8_t
{
    NONE,
    CLIP,
    // Clips like CLIP; the softness is a border the scroll views keep clear of.
    SOFT_CLIP,
};

// A clip region by its centre and size, in the panel's local space.
struct ClipRegion
{
    float x = 0, y = 0, w = 0, h = 0;

    Rect ToRect() const { return {x - w * 0.5f, y - h * 0.5f, w, h}; }
    bool operator==(const ClipRegion&) const = default;
};

class Panel : public engine::Component
{
public:
    using ClipMoveListener = std::function<void(Panel&)>;

    int depth() const { return _depth; }
    void SetDepth(int depth_) { _depth = depth_; }
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha_);

    Clipping clipping() const { return _clipping; }
    void SetClipping(Clipping clipping_) { _clipping = clipping_; }
    bool clips() const { return _clipping != Clipping::NONE; }

    const ClipRegion& baseClipRegion() const { return _baseClipRegion; }
    void SetBaseClipRegion(const ClipRegion& region_);
    Vector2 clipOffset() const { return _clipOffset; }
    void SetClipOffset(Vector2 offset_);
    Vector2 clipSoftness() const { return _clipSoftness; }
    void SetClipSoftness(Vector2 softness_) { _clipSoftness = softness_; }
    // The base region moved by the clip offset: what is visible, in the panel's local space.
    ClipRegion FinalClipRegion() const;
    // The final region shrunk by the softness on each side.
    Rect ViewRect() const;

    // Slides the panel by delta_ (local space of its parent) and the clip the other way.
    void MoveBy(Vector2 delta_);
    // The same, to an exact local position.
    void MoveTo(Vector2 position_);

    // Called whenever the clip offset changes; returns an id for RemoveClipMoveListener.
    int AddClipMoveListener(ClipMoveListener listener_);
    void RemoveClipMoveListener(int id_);

private:
    void _NotifyClipMoved();

    int _depth = 0;
    float _alpha = 1;
    Clipping _clipping = Clipping::NONE;
    ClipRegion _baseClipRegion{0, 0, 300, 200};
    Vector2 _clipOffset;
    Vector2 _clipSoftness;
    std::vector<std::pair<int, ClipMoveListener>> _clipListeners;
    int _nextListenerId = 1;
};

} // namespace toolkit
