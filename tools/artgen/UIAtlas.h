#pragma once
// The UI atlas: every small UI picture (panels, buttons, icons, gauge parts, damage digits) packed
// into one picture, with the text description the game's atlas reader expects beside it.

#include <cairo.h>
#include <string>
#include <vector>

namespace artgen
{

// The files written, below the resource folder.
std::vector<std::string> UIAtlasPaths();
// Draws and writes the atlas picture and its description; false (with a message) on failure.
bool WriteUIAtlas(const std::string& outDir_);
// Draws the atlas into a new surface (the caller destroys it) and fills its description; null on
// failure.
cairo_surface_t* DrawUIAtlas(std::string& description_);

} // namespace artgen
