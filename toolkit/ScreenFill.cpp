/*
 * Refits widgets to the visible area by recomputing from a remembered design size or position.
 * Since neither Apply builds on its last result, running it every frame doesn't drift, and a
 * screen that changes shape is followed both ways.
 */
#include "toolkit/ScreenFill.h"

#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <algorithm>

namespace toolkit
{

void ScreenFill::Apply()
{
    auto* widget = GetObject().GetComponent<Widget>();
    const UIRoot* root = widget != nullptr ? widget->root() : nullptr;
    if (root == nullptr)
        return;
    // The size it was built with is the design's; the fill starts from it every time.
    if (_designWidth <= 0 || _designHeight <= 0)
    {
        _designWidth = widget->width();
        _designHeight = widget->height();
        if (_designWidth <= 0 || _designHeight <= 0)
            return;
    }
    const Vector2 visible = root->visibleSize();
    switch (_mode)
    {
    case FillMode::STRETCH:
        widget->SetSize(std::max(_designWidth, visible.x), std::max(_designHeight, visible.y));
        break;
    case FillMode::COVER:
    {
        // The floor of 1 keeps the picture from shrinking below its design size. A 1280x720
        // picture on a visible 1280x960 takes the scale 960 / 720 = 1.33 and becomes about
        // 1707x960.
        const float scale = std::max({1.0f, visible.x / _designWidth, visible.y / _designHeight});
        widget->SetSize(_designWidth * scale, _designHeight * scale);
        break;
    }
    case FillMode::WIDTH:
        widget->SetSize(std::max(_designWidth, visible.x), _designHeight);
        break;
    }
}

void ScreenTopAnchor::Apply()
{
    const engine::Object* parent = GetObject().parent();
    const UIRoot* root = nullptr;
    for (const engine::Object* at = parent; at != nullptr && root == nullptr; at = at->parent())
        root = at->GetComponent<UIRoot>();
    if (root == nullptr)
        return;
    engine::Vector3 position = GetObject().localPosition();
    if (!_hasDesignY)
    {
        _hasDesignY = true;
        _designY = position.y;
    }
    // The design area is centred, so half of the extra height lies above it: 960 visible over a
    // design of 720 raises the group by 120.
    position.y = _designY + std::max(0.0f, (root->visibleSize().y - UIRoot::DESIGN_HEIGHT) / 2);
    GetObject().SetLocalPosition(position);
}

} // namespace toolkit
