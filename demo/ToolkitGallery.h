#pragma once
// The toolkit gallery: one screen with every kind of widget, a message popup in Korean, a
// recycling list of 1,000 entries, running tweens and effects, a text field and damage numbers.
// Used to look at the UI at any screen size and to measure a busy UI frame.

#include <functional>

namespace engine
{
class Object;
class Scene;
} // namespace engine

namespace mf
{

// Registers the scene "ToolkitGallery".
void RegisterToolkitGalleryScene(engine::Scene& scene_);

struct GalleryOptions
{
    // Opens the Korean message popup over the gallery.
    bool openPopup = true;
    // Adds rows of small widgets until the screen holds at least this many (0: none added).
    int minimumWidgets = 0;
};

// Builds the gallery into the running engine's scene; returns the gallery's UI root object.
engine::Object* BuildToolkitGallery(const GalleryOptions& options_ = {});

} // namespace mf
