#pragma once
// What a screen must not show: a label whose text overflows its box, is cut off (lines dropped, a
// word broken between its letters, shrunk to a tiny size, or reaching past the screen's edge), a
// raw id or an unfilled "{0}" in a text, and a blank frame. Each finding is one line of text.

#include "engine/platform/Backend.h"

#include <string>
#include <vector>

namespace mf::shots
{

// Every shown label of every UI root.
std::vector<std::string> CheckLabels();
// The frame read back from the renderer: blank when nearly all of it is one colour.
std::vector<std::string> CheckFrame(engine::Backend& backend_);

// The text checks on their own (a raw string id, a sprite name, an unfilled placeholder); empty
// when the text is fine.
std::string CheckText(const std::string& text_);

} // namespace mf::shots
