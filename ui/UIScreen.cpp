/*
 * Looks the size up through a chain of fallbacks, so a caller gets a size even without a root or
 * an engine.
 */
#include "ui/UIScreen.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "toolkit/UIRoot.h"

namespace mf
{

toolkit::Vector2 UIScreenSize(const engine::Object& object_)
{
    if (const auto* root = object_.GetComponentInParent<toolkit::UIRoot>())
        return {root->screenWidth(), root->screenHeight()};
    // Exists is asked before Current; a missing renderer also falls through to the design size.
    if (engine::Engine::Exists())
        if (const engine::Renderer* renderer = engine::Engine::Current().GetRenderer())
            return {static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
    return {toolkit::UIRoot::DESIGN_WIDTH, toolkit::UIRoot::DESIGN_HEIGHT};
}

} // namespace mf
