// Battle backgrounds, their shadow layers and the promotional pictures. The middle of a background,
// where the board lies, stays calm and low in contrast; the life of each place is at its edges.

#include "Canvas.h"
#include "Characters.h"
#include "Emblems.h"
#include "Lettering.h"
#include "Pictures.h"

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

void Lighthouse(const Canvas& c_, double x_, double base_, double h_, bool lit_)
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
        for (int i = 0; i < 60; ++i)
        {
            // Fixed scatter: the same sky on every run.
            const double x = std::fmod(i * 211.7, w), y = std::fmod(i * 97.3, h * 0.38);
            c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, x, y, 1.6 + (i % 3), 1.6 + (i % 3)); },
                   Hex(0xfff4d6, 0.5 + 0.15 * (i % 3)));
        }
    else
        for (int i = 0; i < 4; ++i)
        {
            const double x = w * (0.22 + 0.22 * i), y = h * (0.1 + 0.05 * (i % 2));
            c.Fill(
                [&](cairo_t* cr)
                {
                    Canvas::Ellipse(cr, x, y, w * 0.06, h * 0.03);
                    Canvas::Ellipse(cr, x + w * 0.04, y - h * 0.02, w * 0.045, h * 0.035);
                },
                Hex(0xffffff, 0.7));
        }
    // Sea, then the ground the board stands on.
    c.VerticalGradient(0, h * 0.3, w, h * 0.25, Hex(p.sea), Hex(p.seaDark));
    Waves(c, w, h * 0.32, h * 0.006, Hex(0xffffff, 0.25));
    if (place_ == 2)
        for (int side = 0; side < 2; ++side)
            c.FillOutlined(
                [&](cairo_t* cr)
                {
                    const double x0 = side == 0 ? 0 : w;
                    const double dir = side == 0 ? 1 : -1;
                    cairo_move_to(cr, x0, h * 0.12);
                    cairo_line_to(cr, x0 + dir * w * 0.12, h * 0.2);
                    cairo_line_to(cr, x0 + dir * w * 0.16, h * 0.42);
                    cairo_line_to(cr, x0, h * 0.5);
                    cairo_close_path(cr);
                },
                Hex(0x6a7080), INK, 3);
    if (place_ == 1)
        for (int i = 0; i < 9; ++i)
        {
            const double x = w * (i < 5 ? 0.02 + i * 0.04 : 0.8 + (i - 5) * 0.05), y = h * 0.0;
            c.FillOutlined(
                [&](cairo_t* cr)
                {
                    cairo_move_to(cr, x - 18, y);
                    cairo_line_to(cr, x + 18, y);
                    cairo_line_to(cr, x, y + h * (0.12 + 0.05 * (i % 3)));
                    cairo_close_path(cr);
                },
                Hex(0x1a4a68), INK, 3);
        }
    c.VerticalGradient(0, h * 0.46, w, h * 0.54, Hex(p.ground), Hex(p.groundDark));
    Waves(c, w, h * 0.46, h * 0.008, Hex(p.ground));
    c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, 0, h * 0.46, w, h * 0.012); }, Hex(0xffffff, 0.3));
    // The Keepers' lighthouse stands on their side, its beam out over the sea.
    Lighthouse(c, w * 0.07, h * 0.42, h * 0.3, p.night || place_ == 2);
    // Edge details: driftwood, shells and pebbles on the left, dark rocks on the Murk's side.
    for (int i = 0; i < 7; ++i)
    {
        const double x = w * (0.02 + 0.12 * std::fmod(i * 0.37, 1.0)),
                     y = h * (0.56 + 0.4 * std::fmod(i * 0.61, 1.0));
        c.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, x, y, 14 + (i % 3) * 5, 8 + (i % 2) * 3); },
                       Mix(Hex(p.groundDark), CREAM, 0.3), INK, 2.5);
        const double rx = w * (0.86 + 0.12 * std::fmod(i * 0.53, 1.0));
        c.FillOutlined(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, rx - 20, y + 8);
                cairo_line_to(cr, rx - 8, y - 14 - (i % 3) * 4);
                cairo_line_to(cr, rx + 6, y - 6);
                cairo_line_to(cr, rx + 18, y + 8);
                cairo_close_path(cr);
            },
            Mix(Hex(p.groundDark), VIOLET, 0.5), INK, 2.5);
    }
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
