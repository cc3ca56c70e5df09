// The title logo: a lighthouse on a bright coast above a calm sea, and the game's name.

#include "Canvas.h"
#include "Lettering.h"
#include "Pictures.h"

#include <cmath>

namespace artgen
{
namespace
{

// OUTLINE and CREAM have the same values as the default outline and fill of LetteringStyle, which
// is what ties the scenery to the title. Changing one side alone sets them apart.
const Rgba OUTLINE = Hex(0x2b2140);
const Rgba SKY_TOP = Hex(0x6fcfe6);
const Rgba SKY_HORIZON = Hex(0xfff0c8);
const Rgba SEA_TOP = Hex(0x2f8fb0);
const Rgba SEA_DEEP = Hex(0x1d4f7a);
const Rgba SAND = Hex(0xf6d58e);
const Rgba SAND_SHADE = Hex(0xe2b56a);
const Rgba GRASS = Hex(0x7cc46b);
const Rgba GRASS_SHADE = Hex(0x5aa653);
const Rgba CREAM = Hex(0xfff4d6);
const Rgba CORAL = Hex(0xf0735a);
const Rgba CORAL_SHADE = Hex(0xcf5843);
const Rgba TEAL = Hex(0x2aa198);
const Rgba GOLD = Hex(0xffd45c);

// Positions are fractions of w_ and horizon_, but radii are in pixels, so another picture size
// moves the sun and clouds without resizing them.
void DrawSky(const Canvas& canvas_, double w_, double horizon_)
{
    canvas_.VerticalGradient(0, 0, w_, horizon_, SKY_TOP, SKY_HORIZON);
    // The sun low over the sea, with a soft halo.
    for (int i = 4; i >= 1; --i)
        canvas_.Fill([&](cairo_t* cr)
                     { Canvas::Ellipse(cr, w_ * 0.2, horizon_ * 0.42, 40.0 + i * 18, 40.0 + i * 18); },
                     Hex(0xffe9a0, 0.18));
    // The four halo discs, with radii 112, 94, 76 and 58, overlap, so their 0.18 opacity builds up
    // to about 0.55 in the middle and fades outwards in steps. The solid disc goes on top of them.
    canvas_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, w_ * 0.2, horizon_ * 0.42, 44, 44); }, GOLD,
                         Hex(0xf2a93b), 4);
    // Two rounded clouds.
    const auto cloud = [](double x, double y, double s)
    {
        // The inner lambda copies x, y and s because it runs after cloud has returned, when
        // references to those parameters would dangle.
        return [=](cairo_t* cr)
        {
            // The three ellipses share one path, so the translucent white is laid once where they
            // overlap and no seams show.
            Canvas::Ellipse(cr, x, y, 46 * s, 26 * s);
            Canvas::Ellipse(cr, x + 40 * s, y - 14 * s, 38 * s, 30 * s);
            Canvas::Ellipse(cr, x + 80 * s, y, 44 * s, 24 * s);
        };
    };
    canvas_.Fill(cloud(w_ * 0.36, horizon_ * 0.3, 1.0), Hex(0xffffff, 0.92));
    canvas_.Fill(cloud(w_ * 0.08, horizon_ * 0.72, 0.7), Hex(0xffffff, 0.85));
}

void DrawSea(const Canvas& canvas_, double w_, double h_, double horizon_)
{
    canvas_.VerticalGradient(0, horizon_, w_, h_ - horizon_, SEA_TOP, SEA_DEEP);
    cairo_t* cr = canvas_.Cr();
    // Cap, width and colour are set straight on the context below, so the state is saved here and
    // put back after the last row.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Rows of small wave crests, lighter near the horizon; placed on a fixed grid so the picture
    // is the same on every run.
    for (int row = 0; row < 6; ++row)
    {
        const double y = horizon_ + 18 + row * 30.0;
        // Over the six rows the opacity falls from 0.55 to 0.20 and the line width from 4.0 to
        // 2.5. A ninth row would take the opacity below zero.
        const double alpha = 0.55 - row * 0.07;
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_set_line_width(cr, 4.0 - row * 0.3);
        for (int i = 0; i < 9; ++i)
        {
            // Crests wrap within the left 70% of the width, and each row is shifted by 67. At
            // width 1200 the wrap is at 840, so the seventh crest of the first row, at 906, comes
            // back to 66 and lands at x = 86.
            const double x = std::fmod(i * 151.0 + row * 67.0, w_ * 0.7) + 20;
            cairo_new_path(cr);
            // With y growing downwards, angles between pi and 2 pi trace the upper half of a
            // circle. Cairo joins the end of this arc to the start of the next, at the same
            // height, so one stroke gives a double crest.
            cairo_arc(cr, x, y + 10, 12, 1.15 * M_PI, 1.85 * M_PI);
            cairo_arc(cr, x + 20, y + 10, 12, 1.15 * M_PI, 1.85 * M_PI);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void DrawCoast(const Canvas& canvas_, double w_, double h_, double horizon_)
{
    const auto sand = [&](cairo_t* cr)
    {
        // The outline runs 10 pixels past the bottom and right edges, so its stroke there falls
        // outside the picture.
        cairo_move_to(cr, w_ * 0.5, h_ + 10);
        cairo_curve_to(cr, w_ * 0.56, horizon_ + 40, w_ * 0.62, horizon_ - 30, w_ * 0.74, horizon_ - 40);
        cairo_curve_to(cr, w_ * 0.86, horizon_ - 48, w_ * 0.95, horizon_ - 20, w_ + 10, horizon_ - 30);
        cairo_line_to(cr, w_ + 10, h_ + 10);
        cairo_close_path(cr);
    };
    canvas_.SoftShadow(sand, -6, 8, 10, Hex(0x0d2a45, 0.35));
    canvas_.FillOutlined(sand, SAND, OUTLINE, 5);
    // Darker sand where the shore meets the water.
    canvas_.Fill(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, w_ * 0.5 + 6, h_ + 4);
            cairo_curve_to(cr, w_ * 0.54, horizon_ + 80, w_ * 0.57, horizon_ + 40, w_ * 0.62, horizon_ + 10);
            cairo_curve_to(cr, w_ * 0.6, horizon_ + 60, w_ * 0.58, h_ * 0.9, w_ * 0.6, h_ + 4);
            cairo_close_path(cr);
        },
        SAND_SHADE);
    // A grassy cap on the hill the lighthouse stands on.
    const auto grass = [&](cairo_t* cr)
    {
        cairo_move_to(cr, w_ * 0.63, horizon_ - 26);
        cairo_curve_to(cr, w_ * 0.7, horizon_ - 46, w_ * 0.86, horizon_ - 56, w_ + 10, horizon_ - 34);
        cairo_line_to(cr, w_ + 10, horizon_ - 6);
        cairo_curve_to(cr, w_ * 0.9, horizon_ - 18, w_ * 0.76, horizon_ - 20, w_ * 0.63, horizon_ - 26);
        cairo_close_path(cr);
    };
    canvas_.FillOutlined(grass, GRASS, OUTLINE, 4);
    canvas_.Fill(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, w_ * 0.66, horizon_ - 24);
            cairo_curve_to(cr, w_ * 0.78, horizon_ - 22, w_ * 0.9, horizon_ - 18, w_ + 6, horizon_ - 10);
            cairo_line_to(cr, w_ + 6, horizon_ - 4);
            cairo_curve_to(cr, w_ * 0.9, horizon_ - 14, w_ * 0.78, horizon_ - 16, w_ * 0.66, horizon_ - 24);
            cairo_close_path(cr);
        },
        GRASS_SHADE);
}

// Paints one translucent triangle to each side of the lamp at (cx_, cy_). w_ is the span of both
// together: 520 reaches 260 pixels each way. The far end runs from 90 above the lamp to 40 below
// it, which tilts the beams upwards.
void DrawBeams(const Canvas& canvas_, double cx_, double cy_, double w_)
{
    for (int side = -1; side <= 1; side += 2)
    {
        canvas_.Fill(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, cx_, cy_);
                cairo_line_to(cr, cx_ + side * w_ * 0.5, cy_ - 90);
                cairo_line_to(cr, cx_ + side * w_ * 0.5, cy_ + 40);
                cairo_close_path(cr);
            },
            Hex(0xfff2a8, 0.38));
    }
}

// height_ is a scale for the tower, not the exact total: at 252 the walls take about 171 pixels,
// while the parts above them and the door have heights in pixels.
void DrawLighthouse(const Canvas& canvas_, double cx_, double baseY_, double height_)
{
    const double baseHalf = height_ * 0.16;
    const double topHalf = height_ * 0.1;
    const double topY = baseY_ - height_ * 0.68;
    cairo_t* cr = canvas_.Cr();
    const auto tower = [&](cairo_t* c)
    {
        cairo_move_to(c, cx_ - baseHalf, baseY_);
        cairo_line_to(c, cx_ - topHalf, topY);
        cairo_line_to(c, cx_ + topHalf, topY);
        cairo_line_to(c, cx_ + baseHalf, baseY_);
        cairo_close_path(c);
    };
    canvas_.SoftShadow(tower, 10, 4, 8, Hex(0x0d2a45, 0.3));
    canvas_.Fill(tower, CREAM);
    // Coral stripes, clipped to the tower, and a shaded right side for the second tone.
    cairo_save(cr);
    // Any leftover path would become part of the clip, so the path is cleared first. The clip can
    // be widened again only by the restore below.
    cairo_new_path(cr);
    tower(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i)
    {
        // The stripes cover 0.1 to 0.2, 0.3 to 0.4 and 0.5 to 0.6 of height_ above the base. They
        // are drawn wider than the tower, and the clip trims them to its slanted sides.
        const double y = baseY_ - height_ * (0.1 + i * 0.2);
        canvas_.Fill(
            [&](cairo_t* c)
            { cairo_rectangle(c, cx_ - baseHalf - 4, y - height_ * 0.1, baseHalf * 2 + 8, height_ * 0.1); },
            CORAL);
    }
    canvas_.Fill([&](cairo_t* c) { cairo_rectangle(c, cx_ + topHalf * 0.35, topY, baseHalf, height_); },
                 Hex(0x6b3a2a, 0.16));
    cairo_restore(cr);
    // The outline is stroked with a transparent fill after the clip is gone. Earlier, the stripes
    // would cover its inner half and the clip would cut off its outer half.
    canvas_.FillOutlined([&](cairo_t* c) { tower(c); }, Rgba{0, 0, 0, 0}, OUTLINE, 5);
    // The door.
    canvas_.FillOutlined(
        [&](cairo_t* c)
        {
            cairo_move_to(c, cx_ - 14, baseY_);
            cairo_line_to(c, cx_ - 14, baseY_ - 26);
            cairo_arc(c, cx_, baseY_ - 26, 14, M_PI, 2 * M_PI);
            cairo_line_to(c, cx_ + 14, baseY_);
            cairo_close_path(c);
        },
        TEAL, OUTLINE, 4);
    // Gallery, lantern room with its light, and the dome.
    const double galleryY = topY - 10;
    canvas_.FillOutlined([&](cairo_t* c)
                         { Canvas::RoundedRect(c, cx_ - topHalf - 16, galleryY, (topHalf + 16) * 2, 14, 5); },
                         CORAL_SHADE, OUTLINE, 4);
    const double roomHalf = topHalf * 0.8;
    const double roomTop = galleryY - 44;
    // The beams and the glow go on before the lantern room, so the room hides the point where the
    // beams meet. Its middle is roomTop + 22, half of its 44 pixels.
    DrawBeams(canvas_, cx_, roomTop + 22, 520);
    for (int i = 3; i >= 1; --i)
        canvas_.Fill([&](cairo_t* c) { Canvas::Ellipse(c, cx_, roomTop + 22, 30.0 + i * 14, 30.0 + i * 14); },
                     Hex(0xfff2a8, 0.2));
    canvas_.FillOutlined([&](cairo_t* c) { cairo_rectangle(c, cx_ - roomHalf, roomTop, roomHalf * 2, 44); },
                         GOLD, OUTLINE, 4);
    canvas_.Fill([&](cairo_t* c)
                 { Canvas::Ellipse(c, cx_ - roomHalf * 0.3, roomTop + 16, roomHalf * 0.35, 10); },
                 Hex(0xffffff, 0.75));
    canvas_.FillOutlined(
        [&](cairo_t* c)
        {
            cairo_move_to(c, cx_ - roomHalf - 8, roomTop);
            cairo_curve_to(c, cx_ - roomHalf, roomTop - 40, cx_ + roomHalf, roomTop - 40, cx_ + roomHalf + 8,
                           roomTop);
            cairo_close_path(c);
        },
        CORAL, OUTLINE, 4);
    // The dome's curve peaks 30 pixels above roomTop, three quarters of its control height of 40,
    // so a knob spanning 27 to 41 sits on the tip without a gap.
    canvas_.FillOutlined([&](cairo_t* c) { Canvas::Ellipse(c, cx_, roomTop - 34, 7, 7); }, GOLD, OUTLINE, 3);
}

void DrawTitle(const Canvas& canvas_, double w_, double h_)
{
    const double em = h_ * 0.19;
    // The word and em size here must match those given to DrawWord, because the panel and the
    // centring are derived from this width.
    const double width = WordWidth("Mergefront", em);
    const double x = (w_ - width) / 2.0 - w_ * 0.04;
    const double baseline = h_ * 0.9;
    // A rounded panel behind the word keeps it readable over sea and sand alike.
    const auto panel = [&](cairo_t* cr)
    {
        Canvas::RoundedRect(cr, x - em * 0.35, baseline - em * 0.98, width + em * 0.7, em * 1.32, em * 0.4);
    };
    canvas_.SoftShadow(panel, 0, 8, 10, Hex(0x0d1b33, 0.4));
    canvas_.FillOutlined(panel, Hex(0x1f3d66, 0.88), OUTLINE, 5);
    DrawWord(canvas_, "Mergefront", x, baseline, em);
}

} // namespace

void DrawLogo(cairo_t* cr_, int width_, int height_)
{
    const Canvas canvas(cr_);
    const double w = width_;
    const double h = height_;
    const double horizon = h * 0.56;
    DrawSky(canvas, w, horizon);
    DrawSea(canvas, w, h, horizon);
    DrawCoast(canvas, w, h, horizon);
    // The base is 34 pixels above the horizon. The grass there reaches up about 46, so the tower
    // is rooted in it.
    DrawLighthouse(canvas, w * 0.78, horizon - 34, h * 0.42);
    DrawTitle(canvas, w, h);
}

} // namespace artgen
