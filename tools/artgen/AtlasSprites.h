#pragma once
// One sprite of the UI atlas: its name, its size, its nine-slice border and how it is drawn.

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen
{

struct SpriteDef
{
    std::string name;
    int width;
    int height;
    int border; // nine-slice border on every side, 0 for none
    std::function<void(const Canvas&, double, double)> draw;
};

// The game's own sprites: card frames by grade, job, shop and menu icons, tiles, markers, buttons.
void AppendGameSprites(std::vector<SpriteDef>& sprites_);

} // namespace artgen
