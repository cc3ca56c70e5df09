#pragma once
// The toolkit gallery: one screen with every kind of widget, a message popup in Korean, a
// recycling list of 1,000 entries, running tweens and effects, a text field and damage numbers.
// Used to look at the UI at any screen size and to measure a busy UI frame.

#include "demo/GalleryOptions.h"

namespace engine
{
class Object;
class Scene;
} // namespace engine

namespace mf
{

// Registers the scene "ToolkitGallery".
void RegisterToolkitGalleryScene(engine::Scene& scene_);

// Builds the gallery into the running engine's scene; returns the gallery's UI root object.
engine::Object* BuildToolkitGallery(const GalleryOptions& options_ = {});

} // namespace mf
