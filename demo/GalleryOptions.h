#pragma once
// What the two galleries are built with: the widget gallery of the toolkit alone, and the game's
// gallery on the game's UI (its layers, popups, views and effects). Each reads its own part.

#include <memory>

namespace engine
{
class Texture;
}

namespace toolkit
{
class Atlas;
}

namespace mf
{

struct GalleryOptions
{
    // The widget gallery's sprites draw only with an atlas holding "panel" (nine-sliced) and "gauge";
    // null leaves them empty.
    std::shared_ptr<toolkit::Atlas> atlas;
    // Rows of the widget gallery's scroll list; each row is two widgets.
    int listRows = 24;
    // Shown by the widget gallery's texture widget; null shows it as a plain colour.
    std::shared_ptr<engine::Texture> picture;

    // Opens the Korean message popup over the game's gallery.
    bool openPopup = true;
    // Adds rows of small widgets to the game's gallery until the screen holds at least this many (0:
    // none added).
    int minimumWidgets = 0;
};

} // namespace mf
