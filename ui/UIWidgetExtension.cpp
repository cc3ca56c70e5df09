/*
 * Sets its object's scale from the screen's height to width ratio every frame.
 */
#include "ui/UIWidgetExtension.h"

#include "engine/core/Object.h"
#include "ui/UIScreen.h"

namespace mf
{

float UIWidgetExtension::ScaleFor(float screenWidth_, float screenHeight_, bool applyToLager_)
{
    // Also keeps the division below away from a zero width.
    if (!(screenWidth_ > 0))
        return 1;
    const float ratio = screenHeight_ / screenWidth_;
    if (ratio < TALL_SCREEN_RATIO)
        return 1;
    // A 1024 by 768 screen has ratio 0.75, giving 1.333 when enlarging and 0.75 when shrinking.
    return applyToLager_ ? ratio / DEFAULT_RESOLUTION_RATIO : DEFAULT_RESOLUTION_RATIO / ratio;
}

void UIWidgetExtension::Update()
{
    const toolkit::Vector2 screen = UIScreenSize(GetObject());
    const float s = ScaleFor(screen.x, screen.y, _applyToLager);
    GetObject().SetLocalScale({s, s, s});
}

} // namespace mf
