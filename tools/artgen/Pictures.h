#pragma once
// The table of every picture the generator draws, each with its drawing function, and the picture
// families it is built from.

#include "Canvas.h"

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace artgen
{

enum class PictureKind : unsigned char
{
    LOGO,
    PORTRAIT,
    ICON,
    ITEM,
    BACKGROUND,
    TUTORIAL,
    PROMOTION,
};

struct Picture
{
    std::string path; // below the resource folder, with extension
    int width;
    int height;
    PictureKind kind;
    std::function<void(cairo_t*, int, int)> draw;
};

const std::vector<Picture>& AllPictures();

void DrawLogo(cairo_t* cr_, int width_, int height_);

// Items, shop goods and buff icons (Items.cpp), by the name that ends their path.
void DrawItem(cairo_t* cr_, int size_, const std::string& name_);
void DrawBuffIcon(cairo_t* cr_, int size_, int resourceId_);
// Battle backgrounds and the shadow layers over them (Backgrounds.cpp): 0..2 chapters, 3 the tide.
void DrawBattleBackground(cairo_t* cr_, int width_, int height_, int place_);
void DrawBattleShadow(cairo_t* cr_, int width_, int height_, int place_);
// A chapter (1..3) of the world map behind its stage buttons (Backgrounds.cpp).
void DrawWorldMap(cairo_t* cr_, int width_, int height_, int chapter_);
// Promotional pictures an ad shows (Backgrounds.cpp).
void DrawPromotion(cairo_t* cr_, int width_, int height_, int index_);
// The lighthouse of the shore backgrounds, its foot at (x_, base_), h_ tall; lit_ casts its beam.
void DrawShoreLighthouse(const Canvas& c_, double x_, double base_, double h_, bool lit_);
// Tutorial pages from 1 (Tutorials.cpp): pictures without words, the popup writes the texts.
void DrawTutorial(cairo_t* cr_, int width_, int height_, int page_);

} // namespace artgen
