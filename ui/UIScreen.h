#pragma once
// The screen size the UI lays out for: the UI root's (which follows the renderer, or a size set for
// headless runs), else the renderer's, else the design size.

#include "toolkit/Geometry.h"

namespace engine
{
class Object;
}

namespace mf
{

toolkit::Vector2 UIScreenSize(const engine::Object& object_);

} // namespace mf
