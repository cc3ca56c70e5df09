// Battle backgrounds, their shadow layers and the promotional pictures. The middle of a background,
// where the board lies, stays calm and low in contrast; the life of each place is at its edges.

#include "Canvas.h"
#include "Characters.h"
#include "Emblems.h"
#include "Lettering.h"
#include "Pictures.h"
#include "Scenery.h"

#include <cmath>

namespace artgen
{
namespace
{

using namespace palette;

struct Place
{
    uint32_t skyTop, skyBottom, sea, seaDark, ground, groundDark;
    bool night;
};

const Place PLACES[4] = {
    {0x8fd3f0, 0xffe6c0, 0x3aa6c8, 0x2a7aa8, 0xf2d49a, 0xd8b070, false}, // Driftwood Shore
    {0x2a5a7a, 0x5ac0c0, 0x2a8aa0, 0x1a5a78, 0xf0a090, 0xc87868, false}, // Coral Caverns
    {0x6a7aa8, 0xd8c8d8, 0x3a5a88, 0x26406a, 0x9aa0a8, 0x6a7080, false}, // Stormcrown Cliffs
    {0x141a40, 0x3a3a78, 0x22306a, 0x141c48, 0x4a4a78, 0x30305a, true},  // The Endless Tide
};

} // namespace

void DrawShoreLighthouse(const Canvas& c_, double x_, double base_, double h_, bool lit_)
{
    const double w = h_ * 0.22, line = h_ * 0.02;
    if (lit_)
        c_.Fill(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, x_, base_ - h_ * 0.92);
                cairo_line_to(cr, x_ + h_ * 2.2, base_ - h_ * 1.25);
                cairo_line_to(cr, x_ + h_ * 2.2, base_ - h_ * 0.65);
                cairo_close_path(cr);
            },
            Hex(0xfff2a0, 0.28));
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, x_ - w * 0.7, base_);
            cairo_line_to(cr, x_ - w * 0.42, base_ - h_ * 0.8);
            cairo_line_to(cr, x_ + w * 0.42, base_ - h_ * 0.8);
            cairo_line_to(cr, x_ + w * 0.7, base_);
            cairo_close_path(cr);
        },
        CREAM, INK, line);
    for (int band = 0; band < 2; ++band)
        c_.Fill(
            [&](cairo_t* cr)
            {
                const double y0 = base_ - h_ * (0.18 + band * 0.3), y1 = y0 - h_ * 0.12;
                // The tower narrows from 0.7 to 0.42 of its width on the way up.
                const double k0 = 0.7 - 0.28 * (base_ - y0) / (h_ * 0.8);
                const double k1 = 0.7 - 0.28 * (base_ - y1) / (h_ * 0.8);
                cairo_move_to(cr, x_ - w * k0, y0);
                cairo_line_to(cr, x_ - w * k1, y1);
                cairo_line_to(cr, x_ + w * k1, y1);
                cairo_line_to(cr, x_ + w * k0, y0);
                cairo_close_path(cr);
            },
            CORAL);
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, x_ - w * 0.35, base_ - h_ * 0.98, w * 0.7, h_ * 0.18, line); },
                    lit_ ? Hex(0xfff2a0) : Hex(0xd8e8f0), INK, line);
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, x_ - w * 0.45, base_ - h_ * 0.98);
            cairo_line_to(cr, x_, base_ - h_ * 1.12);
            cairo_line_to(cr, x_ + w * 0.45, base_ - h_ * 0.98);
            cairo_close_path(cr);
        },
        CORAL, INK, line);
}

namespace
{

void Waves(const Canvas& c_, double w_, double y_, double amp_, const Rgba& color_)
{
    c_.Fill(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, 0, y_);
            for (int i = 0; i <= 64; ++i)
                cairo_line_to(cr, w_ * i / 64, y_ + amp_ * std::sin(i * 0.9));
            cairo_line_to(cr, w_, y_ + amp_ * 12);
            cairo_line_to(cr, 0, y_ + amp_ * 12);
            cairo_close_path(cr);
        },
        color_);
}

} // namespace

void DrawBattleBackground(cairo_t* cr_, int width_, int height_, int place_)
{
    const Canvas c(cr_);
    const Place& p = PLACES[place_ % 4];
    const double w = width_, h = height_;
    c.VerticalGradient(0, 0, w, h * 0.45, Hex(p.skyTop), Hex(p.skyBottom));
    if (p.night)
    {
        for (int i = 0; i < 60; ++i)
        {
            // Fixed scatter: the same sky on every run.
            const double x = std::fmod(i * 211.7, w), y = std::fmod(i * 97.3, h * 0.38);
            const double r = 2.4 + (i % 3) * 1.4;
            c.Fill([&](cairo_t* cr) { DrawStarPath(cr, x, y, r, r * 0.35, 4); },
                   Hex(0xfff4d6, 0.55 + 0.15 * (i % 3)));
        }
        // A crescent moon over the Murk's side: its disc with a second disc cut out of it.
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, w * 0.8 + h * 0.028, h * 0.102, h * 0.055, 0, 2 * M_PI);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr_);
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, w * 0.8, h * 0.12, h * 0.06, h * 0.06); },
               Hex(0xfff2c0));
        cairo_restore(cr_);
    }
    else
    {
        const bool storm = place_ == 2;
        for (int i = 0; i < 4; ++i)
            DrawCloud(c, w * (0.2 + 0.21 * i), h * (0.16 + 0.05 * (i % 2)), w * (0.13 + 0.03 * (i % 3)),
                      storm ? Hex(0xc8c8d8) : Hex(0xffffff, 0.92), storm ? Hex(0x8a8aa8) : Hex(0xd8e8f4));
    }
    // Sea, then the ground the board stands on.
    c.VerticalGradient(0, h * 0.3, w, h * 0.25, Hex(p.sea), Hex(p.seaDark));
    Waves(c, w, h * 0.32, h * 0.006, Hex(0xffffff, 0.25));
    if (place_ == 1)
        DrawCaveRoof(c, w, h * 0.2, Hex(0x2a5a78));
    if (place_ == 2)
        for (int side = 0; side < 2; ++side)
            DrawCliff(c, w, h * 0.12, h * 0.5, w * 0.17, side, Hex(0x7a8090));
    c.VerticalGradient(0, h * 0.46, w, h * 0.54, Hex(p.ground), Hex(p.groundDark));
    Waves(c, w, h * 0.46, h * 0.008, Hex(p.ground));
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, 0, h * 0.46, w, h * 0.012); }, Hex(0xffffff, 0.3));
    // The Keepers' lighthouse stands on their side, its beam out over the sea.
    DrawShoreLighthouse(c, w * 0.07, h * 0.42, h * 0.3, p.night || place_ == 2);
    // The life of the place at its edges: the Keepers' side left, the Murk's right, the middle bare.
    const Rgba rock = Mix(Hex(p.groundDark), VIOLET, 0.45);
    const Rgba grass = place_ == 3 ? Hex(0x4a7a6a) : Hex(0x8ab85a);
    const Rgba weed = place_ == 1 ? Hex(0x3aa88a) : Hex(0x4a8a4a);
    DrawGrassTuft(c, w * 0.17, h * 0.49, h * 0.05, grass);
    DrawGrassTuft(c, w * 0.84, h * 0.49, h * 0.04, grass);
    switch (place_ % 4)
    {
    case 0: // driftwood, shells and a starfish on the sand; boulders and a pool on the Murk's side
        DrawDriftwood(c, w * 0.07, h * 0.6, w * 0.12, -0.12);
        DrawShell(c, w * 0.035, h * 0.76, h * 0.028, Hex(0xffd8c0));
        DrawStarfish(c, w * 0.1, h * 0.88, h * 0.035, 0.3, CORAL);
        DrawShell(c, w * 0.13, h * 0.7, h * 0.02, Hex(0xfff0d0));
        DrawBoulder(c, w * 0.93, h * 0.62, w * 0.09, h * 0.1, rock);
        DrawSeaweed(c, w * 0.88, h * 0.63, h * 0.07, weed);
        DrawBoulder(c, w * 0.97, h * 0.74, w * 0.06, h * 0.07, Mix(rock, INK, 0.1));
        DrawTidePool(c, w * 0.91, h * 0.86, w * 0.05, h * 0.035, Hex(p.sea),
                     Mix(Hex(p.groundDark), INK, 0.15));
        break;
    case 1: // corals and anemone-coloured shells; the cavern's rocks and a glowing pool
        DrawCoral(c, w * 0.05, h * 0.66, h * 0.13, CORAL);
        DrawCoral(c, w * 0.12, h * 0.82, h * 0.09, Hex(0xffa860));
        DrawShell(c, w * 0.04, h * 0.9, h * 0.026, Hex(0xfff0d0));
        DrawSeaweed(c, w * 0.15, h * 0.6, h * 0.08, weed);
        DrawBoulder(c, w * 0.93, h * 0.63, w * 0.09, h * 0.1, rock);
        DrawCoral(c, w * 0.87, h * 0.8, h * 0.1, Hex(0xd070c0));
        DrawTidePool(c, w * 0.93, h * 0.89, w * 0.05, h * 0.035, Hex(0x6ae0d0), Mix(rock, INK, 0.1));
        break;
    case 2: // a fallen spar and grass at the cliff's foot; wet boulders on the Murk's side
        DrawDriftwood(c, w * 0.08, h * 0.64, w * 0.1, 0.1);
        DrawBoulder(c, w * 0.04, h * 0.8, w * 0.06, h * 0.07, rock);
        DrawGrassTuft(c, w * 0.11, h * 0.86, h * 0.05, grass);
        DrawBoulder(c, w * 0.92, h * 0.64, w * 0.1, h * 0.11, rock);
        DrawBoulder(c, w * 0.97, h * 0.8, w * 0.06, h * 0.07, Mix(rock, INK, 0.15));
        DrawTidePool(c, w * 0.89, h * 0.88, w * 0.045, h * 0.03, Hex(p.seaDark), Mix(rock, INK, 0.1));
        break;
    default: // night: seaweed and rocks, pools catching the moon
        DrawSeaweed(c, w * 0.05, h * 0.66, h * 0.08, weed);
        DrawBoulder(c, w * 0.1, h * 0.8, w * 0.07, h * 0.08, rock);
        DrawStarfish(c, w * 0.04, h * 0.9, h * 0.03, 0.8, Hex(0xd0a060));
        DrawBoulder(c, w * 0.93, h * 0.63, w * 0.1, h * 0.11, rock);
        DrawTidePool(c, w * 0.9, h * 0.8, w * 0.05, h * 0.035, Hex(0x4ad0e0), Mix(rock, INK, 0.2));
        DrawSeaweed(c, w * 0.96, h * 0.9, h * 0.07, weed);
        break;
    }
}

void DrawWorldMap(cairo_t* cr_, int width_, int height_, int chapter_)
{
    // A chapter of the world map: the place's ground with its sea, roof or cliffs along the top edge
    // and its props along the bottom; the middle band, where the stages wind, stays plain.
    const Canvas c(cr_);
    const int place = (chapter_ - 1) % 3;
    const Place& p = PLACES[place];
    const double w = width_, h = height_;
    c.VerticalGradient(0, 0, w, h, Hex(p.ground), Hex(p.groundDark));
    const Rgba rock = Mix(Hex(p.groundDark), VIOLET, 0.45);
    const Rgba grass = Hex(0x8ab85a);
    switch (place)
    {
    case 0:
        c.VerticalGradient(0, 0, w, h * 0.16, Hex(p.seaDark), Hex(p.sea));
        Waves(c, w, h * 0.16, h * 0.012, Hex(0xffffff, 0.6));
        Waves(c, w, h * 0.18, h * 0.012, Hex(p.ground));
        DrawShoreLighthouse(c, w * 0.035, h * 0.3, h * 0.26, false);
        DrawDriftwood(c, w * 0.14, h * 0.9, w * 0.09, -0.1);
        DrawShell(c, w * 0.3, h * 0.93, h * 0.04, Hex(0xffd8c0));
        DrawStarfish(c, w * 0.52, h * 0.91, h * 0.045, 0.4, CORAL);
        DrawGrassTuft(c, w * 0.7, h * 0.95, h * 0.07, grass);
        DrawShell(c, w * 0.8, h * 0.92, h * 0.032, Hex(0xfff0d0));
        DrawBoulder(c, w * 0.95, h * 0.35, w * 0.06, h * 0.14, rock);
        DrawTidePool(c, w * 0.92, h * 0.88, w * 0.04, h * 0.05, Hex(p.sea),
                     Mix(Hex(p.groundDark), INK, 0.15));
        break;
    case 1:
        DrawCaveRoof(c, w, h * 0.2, Hex(0x2a5a78));
        DrawCoral(c, w * 0.04, h * 0.5, h * 0.16, CORAL);
        DrawCoral(c, w * 0.2, h * 0.97, h * 0.13, Hex(0xffa860));
        DrawShell(c, w * 0.36, h * 0.93, h * 0.04, Hex(0xfff0d0));
        DrawSeaweed(c, w * 0.55, h * 0.98, h * 0.12, Hex(0x3aa88a));
        DrawCoral(c, w * 0.72, h * 0.96, h * 0.12, Hex(0xd070c0));
        DrawTidePool(c, w * 0.9, h * 0.88, w * 0.045, h * 0.055, Hex(0x6ae0d0), Mix(rock, INK, 0.1));
        DrawBoulder(c, w * 0.96, h * 0.5, w * 0.05, h * 0.14, rock);
        break;
    default:
        // The cliff tops seen from above: a grass ridge along the top, the storm's sea beyond it.
        c.VerticalGradient(0, 0, w, h * 0.14, Hex(p.seaDark), Hex(p.sea));
        c.FillOutlined(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, -10, h * 0.2);
                for (int i = 0; i <= 12; ++i)
                    cairo_line_to(cr, w * i / 12, h * (0.13 + 0.05 * ((i * 7) % 3)));
                cairo_line_to(cr, w + 10, h * 0.26);
                cairo_line_to(cr, -10, h * 0.26);
                cairo_close_path(cr);
            },
            Hex(0x6a9a5a), INK, 2.5);
        DrawShoreLighthouse(c, w * 0.035, h * 0.32, h * 0.26, true);
        DrawBoulder(c, w * 0.16, h * 0.95, w * 0.06, h * 0.14, rock);
        DrawGrassTuft(c, w * 0.3, h * 0.96, h * 0.08, grass);
        DrawDriftwood(c, w * 0.5, h * 0.9, w * 0.08, 0.08);
        DrawGrassTuft(c, w * 0.68, h * 0.96, h * 0.07, grass);
        DrawBoulder(c, w * 0.84, h * 0.95, w * 0.07, h * 0.16, Mix(rock, INK, 0.1));
        DrawBoulder(c, w * 0.96, h * 0.5, w * 0.05, h * 0.14, rock);
        break;
    }
    // A soft darkening at the frame keeps the eye on the path.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(w / 2, h / 2, h * 0.4, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0.1, 0.08, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.1, 0.08, 0.2, 0.25);
    cairo_set_source(cr_, vignette);
    cairo_paint(cr_);
    cairo_pattern_destroy(vignette);
}

void DrawBattleShadow(cairo_t* cr_, int width_, int height_, int place_)
{
    // Drawn over the background: a vignette that darkens the edges, heavier at night.
    const double w = width_, h = height_;
    const double strength = PLACES[place_ % 4].night ? 0.6 : 0.38;
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(w / 2, h * 0.55, h * 0.35, w / 2, h * 0.55, w * 0.62);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0.1, 0.08, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.1, 0.08, 0.2, strength);
    cairo_set_source(cr_, vignette);
    cairo_paint(cr_);
    cairo_pattern_destroy(vignette);
    const Canvas c(cr_);
    c.VerticalGradient(0, 0, w, h * 0.12, Hex(0x1b1530, strength * 0.5), Hex(0x1b1530, 0));
}

void DrawPromotion(cairo_t* cr_, int width_, int height_, int index_)
{
    const Canvas c(cr_);
    const double w = width_, h = height_;
    DrawBattleBackground(cr_, width_, height_, (index_ - 1) % 4);
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, 0, 0, w, h); }, Hex(0x1b1530, 0.25));
    // Three Keepers facing a Murk: the game in one glance.
    for (int i = 0; i < 3; ++i)
    {
        cairo_save(cr_);
        cairo_translate(cr_, w * (0.08 + i * 0.17), h * (0.34 + 0.04 * (i % 2)));
        DrawKeeper(cr_, static_cast<int>(h * 0.5), 1 + (index_ * 5 + i * 3) % KEEPER_GROUP_COUNT,
                   1 + (i + index_) % 3);
        cairo_restore(cr_);
    }
    cairo_save(cr_);
    cairo_translate(cr_, w * 0.62, h * 0.26);
    DrawMurk(cr_, static_cast<int>(h * 0.62), (index_ * 4 + 8) % MURK_COUNT);
    cairo_restore(cr_);
    const char* const lines[] = {"Merge your Keepers!", "Hold the lights!", "Face the Endless Tide!"};
    c.FillOutlined([&](cairo_t* cr)
                   { Canvas::RoundedRect(cr, w * 0.1, h * 0.05, w * 0.8, h * 0.2, h * 0.06); },
                   Hex(0x2b2140, 0.82), GOLD, 5);
    DrawCaption(c, lines[(index_ - 1) % 3], w / 2, h * 0.15, h * 0.1, CREAM, INK);
    DrawCaption(c, "Mergefront", w / 2, h * 0.9, h * 0.08, GOLD, INK);
}

} // namespace artgen
