#pragma once
// The table of every picture the generator draws: one drawing function per picture.

#include <cairo.h>
#include <span>

namespace artgen
{

struct Picture
{
    const char* path; // below the resource folder, with extension
    int width;
    int height;
    void (*draw)(cairo_t* cr_, int width_, int height_);
};

std::span<const Picture> AllPictures();

// The drawing functions, one per picture.
void DrawLogo(cairo_t* cr_, int width_, int height_);

} // namespace artgen
