#pragma once
// The game's display lettering: chunky rounded strokes drawn as paths, so that titles look the same
// on every machine without depending on an installed font.

#include "Canvas.h"

#include <string_view>

namespace artgen
{

struct LetteringStyle
{
    Rgba fill = Hex(0xfff4d6);
    Rgba outline = Hex(0x2b2140);
    Rgba shade = Hex(0xf2b441); // lower half of each stroke: the second tone
    Rgba shadow = Hex(0x1b1530, 0.45);
    double strokeEm = 0.15;  // stroke width, in em
    double outlineEm = 0.06; // outline width on each side, in em
};

// Width in pixels of the word at that em size; letters the lettering does not know are skipped.
double WordWidth(std::string_view word_, double em_);

// Draws the word with its baseline's left end at (x_, y_).
void DrawWord(const Canvas& canvas_, std::string_view word_, double x_, double y_, double em_,
              const LetteringStyle& style_ = {});

} // namespace artgen

namespace artgen
{

// Text in the system's CJK sans face (it covers Hangul and Latin), centred on (cx_, cy_), filled
// and outlined so it reads over any art. Used for captions, which the stroke lettering cannot spell.
void DrawCaption(const Canvas& canvas_, std::string_view text_, double cx_, double cy_, double px_,
                 const Rgba& fill_, const Rgba& outline_, bool bold_ = true);

} // namespace artgen
