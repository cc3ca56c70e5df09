/*
 * Each frame a panel with clipping enabled measures the screen and hands the rounded size to
 * RefreshClip, which rebuilds the clip region only when that size differs from the last one
 * handled.
 */
#include "ui/UIPanelExtension.h"

#include "engine/core/Object.h"
#include "toolkit/UIRoot.h"
#include "ui/UIScreen.h"

#include <cmath>

namespace mf
{

void UIPanelExtension::Update()
{
    // Finding the screen walks up to the UI root: only a panel that clips needs it.
    if (!_enableClipAndFixedScreenResolutionSize)
        return;
    const toolkit::Vector2 screen = UIScreenSize(GetObject());
    RefreshClip(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

void UIPanelExtension::RefreshClip(int screenWidth_, int screenHeight_)
{
    if (!_enableClipAndFixedScreenResolutionSize)
        return;
    if (screenWidth_ == _lastScreenWidth && screenHeight_ == _lastScreenHeight)
        return;
    // The width is the divisor below, so a screen that reports zero width sets no region.
    if (screenWidth_ > 0)
        if (GetObject().GetComponentInParent<toolkit::UIRoot>())
        {
            const float width = toolkit::UIRoot::DESIGN_WIDTH;
            // The design width is kept and the height follows the screen's ratio: a screen of 1080
            // by 1920 gives a region 16/9 times as tall as the design width.
            const float height = static_cast<float>(screenHeight_) / static_cast<float>(screenWidth_) * width;
            SetBaseClipRegion({0, 0, width, height});
        }
    _lastScreenWidth = screenWidth_;
    _lastScreenHeight = screenHeight_;
}

} // namespace mf
