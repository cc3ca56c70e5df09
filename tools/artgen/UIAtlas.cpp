// The UI atlas. Sprites are drawn white or in their own colours: white ones (buttons, gauges,
// particles) are tinted by the game, so one picture serves every colour.

#include "UIAtlas.h"

#include "AtlasSprites.h"
#include "Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

namespace artgen
{
namespace
{

// Both names are relative to the output directory. UIAtlasPaths returns them and WriteUIAtlas
// joins them to its argument, so the announced list and the written files come from the same two
// constants.
const char* const PICTURE = "Textures/Atlas/UI.png";
const char* const DESCRIPTION = "Textures/Atlas/UI.atlas.txt";
// The width is fixed and the height follows from the packing. With the padding on both sides a
// sprite may be at most 1020 wide; a wider one would still overflow after moving to a new shelf.
constexpr int ATLAS_WIDTH = 1024;
// Transparent gap around the sprites, which keeps filtered sampling at a sprite's edge from
// picking up its neighbour's colour.
constexpr int PADDING = 2;

const Rgba INK = Hex(0x2b2140);

void RoundedPanel(const Canvas& c_, double w_, double h_, const Rgba& fill_, const Rgba& outline_,
                  double radius_)
{
    // The inset of 3 leaves room for the part of the outline that falls outside the path, since
    // DrawUIAtlas clips the drawing to the sprite's cell. A sprite's border should cover this
    // inset plus the radius, or its rounded corner reaches into the middle part.
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w_ - 6, h_ - 6, radius_); }, fill_,
                    outline_, 4);
}

// Stroke skeletons of the digits in a box 0.62 wide and 1 high (y down).
void DigitPath(cairo_t* cr_, int digit_)
{
    // Adds to the current path without stroking, so OutlinedStroke can stroke the same shape
    // twice. A value outside 0 to 9 adds nothing.
    switch (digit_)
    {
    case 0:
        cairo_save(cr_);
        cairo_translate(cr_, 0.31, 0.5);
        // Squeezes a unit circle into an ellipse spanning 0.04 to 0.58 across and 0.06 to 0.94
        // down. Cairo transforms points as they are added, so restoring the matrix before the
        // stroke keeps the shape but gives the pen an even width.
        cairo_scale(cr_, 0.27, 0.44);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr_);
        cairo_restore(cr_);
        break;
    case 1:
        cairo_move_to(cr_, 0.12, 0.22);
        cairo_line_to(cr_, 0.34, 0.06);
        cairo_line_to(cr_, 0.34, 0.94);
        break;
    case 2:
        // With y down, cairo's angles grow clockwise on screen: the arc starts at the left, passes
        // over the top and ends at the lower right, about (0.50, 0.48). The next line runs from
        // there to the bottom left corner.
        cairo_arc(cr_, 0.31, 0.3, 0.24, M_PI * 1.05, M_PI * 2.2);
        cairo_line_to(cr_, 0.06, 0.94);
        cairo_line_to(cr_, 0.58, 0.94);
        break;
    case 3:
        cairo_arc(cr_, 0.3, 0.28, 0.22, M_PI * 1.1, M_PI * 2.5);
        // The upper bowl ends at its lowest point, (0.3, 0.5), and this one starts at its highest,
        // (0.3, 0.46). cairo_arc joins the two with a short line, which forms the waist.
        cairo_arc(cr_, 0.3, 0.7, 0.24, M_PI * 1.5, M_PI * 2.9);
        break;
    case 4:
        // One unbroken stroke: up the stem, down the diagonal to the left, then right along the
        // bar, which crosses the stem at 0.66.
        cairo_move_to(cr_, 0.44, 0.94);
        cairo_line_to(cr_, 0.44, 0.06);
        cairo_line_to(cr_, 0.04, 0.66);
        cairo_line_to(cr_, 0.6, 0.66);
        break;
    case 5:
        cairo_move_to(cr_, 0.56, 0.06);
        cairo_line_to(cr_, 0.12, 0.06);
        cairo_line_to(cr_, 0.08, 0.45);
        // The arc starts near (0.15, 0.45), so cairo links it to the end of the previous line with
        // a short level stroke.
        cairo_arc(cr_, 0.3, 0.66, 0.26, M_PI * 1.3, M_PI * 2.85);
        break;
    case 6:
        cairo_move_to(cr_, 0.52, 0.08);
        cairo_curve_to(cr_, 0.2, 0.12, 0.06, 0.4, 0.06, 0.66);
        // Without a new sub-path cairo would draw a line from the end of the curve at the left,
        // (0.06, 0.66), across to the circle's start at the right, (0.56, 0.68).
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0.31, 0.68, 0.25, 0, 2 * M_PI);
        break;
    case 7:
        cairo_move_to(cr_, 0.04, 0.06);
        cairo_line_to(cr_, 0.58, 0.06);
        cairo_line_to(cr_, 0.22, 0.94);
        break;
    case 8:
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0.31, 0.27, 0.2, 0, 2 * M_PI);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0.31, 0.7, 0.24, 0, 2 * M_PI);
        break;
    case 9:
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0.31, 0.32, 0.25, 0, 2 * M_PI);
        // The tail starts on the circle's right edge, 0.31 + 0.25 = 0.56, so the two strokes meet
        // without a gap.
        cairo_move_to(cr_, 0.56, 0.34);
        cairo_curve_to(cr_, 0.56, 0.6, 0.42, 0.88, 0.1, 0.92);
        break;
    default:
        break;
    }
}

// An outlined stroke drawing: the dark outline first, the colour on top, both with round ends.
void OutlinedStroke(const Canvas& c_, double w_, double h_, const std::function<void(cairo_t*)>& path_,
                    const Rgba& fill_, double unit_)
{
    // unit_ is the drawing's width when its height is 1. path_ must only add to the path and must
    // undo its own changes to the matrix, because the strokes below rely on the scale set here.
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Takes the tighter of the two fits and keeps a fifth of it free for the thick outline. For a
    // 40 by 56 digit 0.62 wide: min(64.5, 56) * 0.8 = 44.8 pixels per unit, then centred by the
    // translation.
    const double scale = std::min(w_ / unit_, h_) * 0.8;
    cairo_translate(cr, (w_ - unit_ * scale) * 0.5, (h_ - scale) * 0.5);
    cairo_scale(cr, scale, scale);
    path_(cr);
    // Line widths are in the scaled unit. At 44.8 pixels per unit the dark stroke is about 11.6
    // pixels wide and the coloured one about 6.7, which leaves a rim of roughly 2.5 pixels on
    // either side.
    cairo_set_line_width(cr, 0.26);
    c_.SetColor(INK);
    // The path must survive this stroke for the second one. The last stroke then clears it, which
    // matters because cairo_restore does not bring back or clear a path.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.15);
    c_.SetColor(fill_);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The whole word as one path, 1 high and about 2.2 wide, the width its caller passes to
// OutlinedStroke. Moving or adding a letter means changing that number too.
void MissPath(cairo_t* cr_)
{
    // M
    cairo_move_to(cr_, 0.05, 0.94);
    cairo_line_to(cr_, 0.08, 0.08);
    cairo_line_to(cr_, 0.34, 0.6);
    cairo_line_to(cr_, 0.6, 0.08);
    cairo_line_to(cr_, 0.63, 0.94);
    // I
    cairo_move_to(cr_, 0.9, 0.08);
    cairo_line_to(cr_, 0.9, 0.94);
    // S S
    for (double x : {1.18, 1.72})
    {
        // x is nearly the left edge of the letter: it spans x - 0.02 to x + 0.42, so the last one
        // ends at 2.14, inside the 2.2 width. The stroke runs from the upper right to the lower
        // left.
        cairo_move_to(cr_, x + 0.36, 0.16);
        cairo_curve_to(cr_, x + 0.2, 0.02, x - 0.04, 0.1, x + 0.02, 0.3);
        cairo_curve_to(cr_, x + 0.08, 0.5, x + 0.42, 0.48, x + 0.42, 0.72);
        cairo_curve_to(cr_, x + 0.42, 0.98, x + 0.08, 0.98, x - 0.02, 0.84);
    }
}

// Draws a path given in a unit square, so icon coordinates run from 0 to 1 whatever the sprite's
// size. The outline width is in that unit as well: 0.06 of a 64 pixel icon is about 3.8 pixels. A
// cell that is not square would stretch both the shape and its outline.
void Icon(const Canvas& c_, double w_, double h_, const Rgba& fill_,
          const std::function<void(cairo_t*)>& path_)
{
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_scale(cr, w_, h_);
    c_.FillOutlined(path_, fill_, INK, 0.06);
    cairo_restore(cr);
}

std::vector<SpriteDef> Sprites()
{
    // An entry holds a name, width, height, border and draw function. The functions run later,
    // from DrawUIAtlas, with the origin at their own cell's corner. The order of the entries
    // decides the packing, so inserting or resizing one can move those after it.
    std::vector<SpriteDef> sprites;
    // The border of 32 contains the corner, 3 + 26 = 29, and the highlight strip, which ends at 10
    // + 18 = 28, so stretching the middle leaves both at their drawn height.
    sprites.push_back({"common_panel", 96, 96, 32,
                       [](const Canvas& c, double w, double h)
                       {
                           RoundedPanel(c, w, h, Hex(0xfffaee), INK, 26);
                           c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 10, 10, w - 20, 18, 9); },
                                  Hex(0xffffff, 0.6));
                       }});
    sprites.push_back({"common_button", 96, 96, 24,
                       [](const Canvas& c, double w, double h)
                       {
                           RoundedPanel(c, w, h, Hex(0xffffff), INK, 20);
                           c.Fill([&](cairo_t* cr)
                                  { Canvas::RoundedRect(cr, 8, h * 0.58, w - 16, h * 0.3, 14); },
                                  Hex(0x000000, 0.14));
                       }});
    sprites.push_back({"common_dot", 24, 24, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           c.Fill([&](cairo_t* cr)
                                  { Canvas::Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2); },
                                  Hex(0xffffff));
                       }});
    sprites.push_back({"white", 8, 8, 2,
                       [](const Canvas& c, double w, double h)
                       {
                           c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, 0, 0, w, h); }, Hex(0xffffff));
                       }});
    // The border equals inset plus radius, 1 + 6 = 7, and leaves a strip 16 - 14 = 2 pixels wide
    // to stretch between the round ends.
    sprites.push_back({"slim_bar", 16, 48, 7,
                       [](const Canvas& c, double w, double h)
                       {
                           c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 1, 1, w - 2, h - 2, 6); },
                                  Hex(0xffffff));
                       }});
    sprites.push_back({"gauge_bg", 64, 32, 14,
                       [](const Canvas& c, double w, double h)
                       {
                           c.FillOutlined([&](cairo_t* cr)
                                          { Canvas::RoundedRect(cr, 2, 2, w - 4, h - 4, 12); },
                                          Hex(0xffffff), INK, 3);
                       }});
    // Same size and border as gauge_bg, so the two can be laid over each other at the same size.
    // The deeper inset, 5 against 2, keeps the fill within the outline.
    sprites.push_back({"gauge_fill", 64, 32, 14,
                       [](const Canvas& c, double w, double h)
                       {
                           c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 5, 5, w - 10, h - 10, 9); },
                                  Hex(0xffffff));
                       }});
    sprites.push_back({"particle_dot", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           cairo_pattern_t* p =
                               cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
                           cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
                           // The colour stays white while only the alpha falls, so a tint does not
                           // darken towards the rim. Beyond the radius of 32 cairo repeats the
                           // last stop, which leaves the cell's corners transparent.
                           cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.8);
                           cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
                           cairo_set_source(c.Cr(), p);
                           cairo_paint(c.Cr());
                           // Drops this function's own reference; the context holds another for as
                           // long as the pattern is its source.
                           cairo_pattern_destroy(p);
                       }});
    sprites.push_back({"spinner", 96, 96, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           cairo_t* cr = c.Cr();
                           // The cap style is left set on return; DrawUIAtlas saves and restores
                           // the context around the call, so it does not reach the next sprite.
                           cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                           for (int i = 0; i < 10; ++i)
                           {
                               const double a = i * 2 * M_PI / 10;
                               // The spokes are 36 degrees apart and grow more opaque clockwise,
                               // from 0.25 for the first to 0.925 for the tenth, so the ring reads
                               // as a trail with one sharp step.
                               c.SetColor(Hex(0xfff4d6, 0.25 + 0.075 * i));
                               cairo_set_line_width(cr, 9);
                               cairo_move_to(cr, w / 2 + std::cos(a) * 22, h / 2 + std::sin(a) * 22);
                               cairo_line_to(cr, w / 2 + std::cos(a) * 38, h / 2 + std::sin(a) * 38);
                               cairo_stroke(cr);
                           }
                       }});
    // Stat icons.
    sprites.push_back({"Icon_HP", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0xf0735a),
                                [](cairo_t* cr)
                                {
                                    cairo_move_to(cr, 0.5, 0.86);
                                    cairo_curve_to(cr, 0.1, 0.6, 0.02, 0.36, 0.16, 0.22);
                                    cairo_curve_to(cr, 0.3, 0.08, 0.46, 0.16, 0.5, 0.3);
                                    cairo_curve_to(cr, 0.54, 0.16, 0.7, 0.08, 0.84, 0.22);
                                    cairo_curve_to(cr, 0.98, 0.36, 0.9, 0.6, 0.5, 0.86);
                                    cairo_close_path(cr);
                                });
                       }});
    sprites.push_back({"Icon_Attack", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0xd8dde8),
                                [](cairo_t* cr)
                                {
                                    cairo_move_to(cr, 0.82, 0.1);
                                    cairo_line_to(cr, 0.9, 0.18);
                                    cairo_line_to(cr, 0.36, 0.72);
                                    cairo_line_to(cr, 0.28, 0.64);
                                    cairo_close_path(cr);
                                    cairo_move_to(cr, 0.16, 0.6);
                                    cairo_line_to(cr, 0.4, 0.84);
                                    cairo_line_to(cr, 0.34, 0.9);
                                    cairo_line_to(cr, 0.1, 0.66);
                                    cairo_close_path(cr);
                                });
                       }});
    sprites.push_back({"Icon_Critical", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0xffa53c),
                                [](cairo_t* cr)
                                {
                                    for (int i = 0; i < 16; ++i)
                                    {
                                        const double a = i * M_PI / 8 - M_PI / 2;
                                        // Sixteen points, alternating outer and inner radius, make
                                        // an eight-pointed star. The first lies at -90 degrees,
                                        // which puts a tip at the top.
                                        const double r = i % 2 == 0 ? 0.44 : 0.22;
                                        const double x = 0.5 + std::cos(a) * r, y = 0.5 + std::sin(a) * r;
                                        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                                    }
                                    cairo_close_path(cr);
                                });
                       }});
    sprites.push_back({"Icon_Evasion", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0x6fcfe6),
                                [](cairo_t* cr)
                                {
                                    cairo_move_to(cr, 0.1, 0.8);
                                    cairo_curve_to(cr, 0.2, 0.3, 0.6, 0.12, 0.92, 0.12);
                                    cairo_curve_to(cr, 0.8, 0.4, 0.5, 0.7, 0.1, 0.8);
                                    cairo_close_path(cr);
                                });
                       }});
    sprites.push_back({"Icon_Move", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0x7cc46b),
                                [](cairo_t* cr)
                                {
                                    cairo_move_to(cr, 0.1, 0.4);
                                    cairo_line_to(cr, 0.56, 0.4);
                                    cairo_line_to(cr, 0.56, 0.2);
                                    cairo_line_to(cr, 0.92, 0.5);
                                    cairo_line_to(cr, 0.56, 0.8);
                                    cairo_line_to(cr, 0.56, 0.6);
                                    cairo_line_to(cr, 0.1, 0.6);
                                    cairo_close_path(cr);
                                });
                       }});
    sprites.push_back({"Icon_HowtoAttack", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0xf0735a),
                                [](cairo_t* cr)
                                {
                                    cairo_new_sub_path(cr);
                                    cairo_arc(cr, 0.5, 0.5, 0.4, 0, 2 * M_PI);
                                    cairo_new_sub_path(cr);
                                    // Drawn in the opposite direction so that it cancels the outer
                                    // circle under cairo's default winding rule and opens a hole.
                                    // The dot that follows winds forward again and is filled; with
                                    // all three in one direction the target would be a solid disc.
                                    cairo_arc_negative(cr, 0.5, 0.5, 0.26, 0, -2 * M_PI);
                                    cairo_new_sub_path(cr);
                                    cairo_arc(cr, 0.5, 0.5, 0.12, 0, 2 * M_PI);
                                });
                       }});
    sprites.push_back({"Icon_Cure", 64, 64, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           Icon(c, w, h, Hex(0x7cc46b),
                                [](cairo_t* cr)
                                {
                                    Canvas::RoundedRect(cr, 0.36, 0.1, 0.28, 0.8, 0.06);
                                    Canvas::RoundedRect(cr, 0.1, 0.36, 0.8, 0.28, 0.06);
                                });
                       }});
    const std::pair<const char*, uint32_t> statPanels[] = {{"Panel_HP", 0xf0735a},
                                                           {"Panel_Attack", 0x8a93a8},
                                                           {"Panel_Critical", 0xffa53c},
                                                           {"Panel_Evasion", 0x2aa198}};
    for (const auto& [name, rgb] : statPanels)
    {
        // A plain copy, because a lambda cannot capture a structured binding before C++20. It is
        // captured by value, since the draw function runs after this loop and its table are gone.
        const uint32_t color = rgb;
        sprites.push_back({name, 96, 48, 20,
                           [color](const Canvas& c, double w, double h)
                           {
                               RoundedPanel(c, w, h, Hex(color), INK, 16);
                           }});
    }
    const std::pair<const char*, uint32_t> outlines[] = {{"Card_OutLine_unique", 0xffd45c},
                                                         {"Card_OutLine_Rare", 0x6fb5ff}};
    for (const auto& [name, rgb] : outlines)
    {
        const uint32_t color = rgb;
        // The border of 28 covers the larger of the two corners, the inner one at 15 + 8 = 23.
        sprites.push_back({name, 128, 176, 28,
                           [color](const Canvas& c, double w, double h)
                           {
                               cairo_t* cr = c.Cr();
                               Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 16);
                               Canvas::RoundedRect(cr, 15, 15, w - 30, h - 30, 8);
                               // Even-odd filling leaves the inner rectangle empty, so the middle
                               // of the card shows through a frame 15 - 3 = 12 thick. The
                               // preserved path then lets one stroke line both of its edges.
                               cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                               c.SetColor(Hex(color));
                               cairo_fill_preserve(cr);
                               c.SetColor(INK);
                               cairo_set_line_width(cr, 3);
                               cairo_stroke(cr);
                           }});
    }
    // Damage digits: plain damage in cream, critical in orange, heals in green.
    const std::pair<const char*, uint32_t> digitSets[] = {
        {"ImageFont_Damage_", 0xfff4d6}, {"ImageFont_CRI_", 0xff8a3c}, {"ImageFont_HEAL_", 0x8be07a}};
    for (const auto& [prefix, rgb] : digitSets)
        for (int digit = 0; digit < 10; ++digit)
        {
            const uint32_t color = rgb;
            // Names are the prefix plus the digit, such as ImageFont_CRI_7. The cells share one
            // size, 40 by 56, and the width passed on, 0.62, is that of DigitPath's box.
            sprites.push_back({std::string(prefix) + static_cast<char>('0' + digit), 40, 56, 0,
                               [color, digit](const Canvas& c, double w, double h)
                               {
                                   OutlinedStroke(
                                       c, w, h, [digit](cairo_t* cr) { DigitPath(cr, digit); }, Hex(color),
                                       0.62);
                               }});
        }
    sprites.push_back({"ImageFont_Miss", 112, 48, 0,
                       [](const Canvas& c, double w, double h)
                       {
                           OutlinedStroke(c, w, h, MissPath, Hex(0x9fe7ff), 2.2);
                       }});
    // Appended last, so the sprites above keep their places in the atlas when this set changes.
    AppendGameSprites(sprites);
    return sprites;
}

// Writes through a neighbouring temporary file and renames it over the target, so a reader finds
// the old file or the complete new one. write_ receives the temporary path and returns whether it
// succeeded.
bool WriteAtomically(const std::filesystem::path& target_,
                     const std::function<bool(const std::string&)>& write_)
{
    std::error_code error;
    // The error code is tested rather than the return value, which is also false when the
    // directory already exists.
    std::filesystem::create_directories(target_.parent_path(), error);
    // Kept in the target's own directory so that the rename stays within one file system.
    const std::string partial = target_.string() + ".part";
    // If the directory could not be made, the short circuit skips write_ altogether.
    if (error || !write_(partial))
    {
        std::fprintf(stderr, "mergefront-artgen: cannot write %s\n", target_.c_str());
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, target_, error);
    return !error;
}

} // namespace

std::vector<std::string> UIAtlasPaths()
{
    return {PICTURE, DESCRIPTION};
}

// The caller owns the returned surface and must release it with cairo_surface_destroy; nullptr
// means drawing failed. description_ is overwritten in both cases, so its text counts only when a
// surface comes back.
cairo_surface_t* DrawUIAtlas(std::string& description_)
{
    const std::vector<SpriteDef> sprites = Sprites();
    // Shelf packing in table order: deterministic, and small enough for a few dozen sprites.
    struct Placed
    {
        int x, y;
    };
    std::vector<Placed> placed;
    // x and y are where the next sprite goes; shelf is the height of the tallest sprite in the
    // current row.
    int x = PADDING, y = PADDING, shelf = 0;
    for (const SpriteDef& s : sprites)
    {
        // The first row ends with Icon_Cure at 944, leaving x at 1010. Panel_HP is 96 wide and
        // 1010 + 96 + 2 exceeds 1024, so it starts a new row at y = 2 + 96 + 2 = 100.
        if (x + s.width + PADDING > ATLAS_WIDTH)
        {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        placed.push_back({x, y});
        x += s.width + PADDING;
        shelf = std::max(shelf, s.height);
    }
    // The last row has not been added to y yet, so its height and the bottom padding are counted
    // here.
    const int height = y + shelf + PADDING;

    // A new image surface starts fully transparent, so the gaps need no clearing. If it cannot be
    // created, the context made from it carries the error and the later calls do nothing until the
    // status check.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ATLAS_WIDTH, height);
    cairo_t* cr = cairo_create(surface);
    std::string& description = description_;
    description = "# name x y width height [left right top bottom]\n";
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const SpriteDef& s = sprites[i];
        cairo_save(cr);
        // Confines the sprite to its cell. cairo_save does not cover the path, so a draw function
        // must leave none behind, or the leftover would join this rectangle and widen the clip.
        cairo_rectangle(cr, placed[i].x, placed[i].y, s.width, s.height);
        cairo_clip(cr);
        cairo_translate(cr, placed[i].x, placed[i].y);
        s.draw(Canvas(cr), s.width, s.height);
        cairo_restore(cr);
        // Positions are pixels from the top left. The first line reads common_panel 2 2 96 96 32
        // 32 32 32; a sprite without a border, such as common_dot, stops after its height.
        description += s.name + " " + std::to_string(placed[i].x) + " " + std::to_string(placed[i].y) + " " +
                       std::to_string(s.width) + " " + std::to_string(s.height);
        if (s.border > 0)
            for (int side = 0; side < 4; ++side)
                description += " " + std::to_string(s.border);
        description += "\n";
    }
    // Cairo keeps the first error in the context, so one check after the loop covers the drawing
    // of all sprites. It has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Returns true only when both files were put in place. The picture goes first, and the description
// is not attempted if it fails.
bool WriteUIAtlas(const std::string& outDir_)
{
    std::string description;
    cairo_surface_t* surface = DrawUIAtlas(description);
    if (surface == nullptr)
        return false;
    const std::filesystem::path out(outDir_);
    bool ok = WriteAtomically(
        out / PICTURE, [surface](const std::string& path_)
        { return cairo_surface_write_to_png(surface, path_.c_str()) == CAIRO_STATUS_SUCCESS; });
    // The surface is no longer needed once the picture is written, whether or not that worked; the
    // description is a separate string.
    cairo_surface_destroy(surface);
    ok = ok && WriteAtomically(out / DESCRIPTION,
                               [&description](const std::string& path_)
                               {
                                   // Binary mode keeps the line ends as written, so the same text
                                   // gives the same bytes on every platform.
                                   std::ofstream file(path_, std::ios::binary);
                                   file << description;
                                   // Flushing before the test brings out errors still waiting in
                                   // the buffer, which the destructor would swallow. A file that
                                   // failed to open also yields false here, and WriteAtomically
                                   // then leaves the target alone.
                                   return static_cast<bool>(file.flush());
                               });
    return ok;
}

} // namespace artgen
