// Item, shop and buff pictures: one or a heap of the shared symbols on a soft glow, so a price, a
// reward and a shop good of the same thing look alike.

#include "Canvas.h"
#include "Emblems.h"
#include "Pictures.h"

#include <cmath>

namespace artgen
{
namespace
{

using namespace palette;

// Paints item pictures by name and buff icons by number onto a square cairo surface. DrawItem
// compares the name with a chain of known ones, lays down a glow, puts the symbols over it and,
// for some shop goods, a dotted ribbon last. DrawBuffIcon takes a symbol and a pip count from the
// digits of the id. Positions and radii are fractions of the picture's side, so the layout scales
// with the size. The helpers share nothing but the cairo context, and since Glow paints the whole
// surface it has to come first.
void Glow(const Canvas& c_, double s_, const Rgba& color_)
{
    cairo_t* cr = c_.Cr();
    // Fades from 0.55 opacity at the centre to nothing at half the side. Beyond that radius cairo
    // repeats the last stop, so the corners stay transparent although the paint covers everything.
    cairo_pattern_t* glow = cairo_pattern_create_radial(s_ / 2, s_ / 2, 0, s_ / 2, s_ / 2, s_ / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, color_.r, color_.g, color_.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, color_.r, color_.g, color_.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void Coins(const Canvas& c_, double s_, int count_)
{
    for (int i = 0; i < count_; ++i)
    {
        // The sine scatters the coins sideways, and the integer division puts them in pairs, each
        // pair 0.08 higher. Coin 0 sits at (0.5, 0.62), coin 1 at about (0.61, 0.62) and coin 2 at
        // about (0.34, 0.54). Positions depend on the index alone, so the picture is the same on
        // each run.
        const double x = s_ * (0.5 + 0.16 * std::sin(i * 2.4)), y = s_ * (0.62 - 0.08 * (i / 2));
        DrawCoin(c_, x, y, s_ * (count_ == 1 ? 0.36 : 0.2));
    }
}

void Gems(const Canvas& c_, double s_, int count_)
{
    for (int i = 0; i < count_; ++i)
    {
        // The same heap as for coins, spread slightly wider and with rows 0.09 apart.
        const double x = s_ * (0.5 + 0.17 * std::sin(i * 2.4)), y = s_ * (0.62 - 0.09 * (i / 2));
        DrawGem(c_, x, y, s_ * (count_ == 1 ? 0.36 : 0.2));
    }
}

void Bag(const Canvas& c_, double s_, const Rgba& fill_)
{
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            // Runs from the left of the neck round the bottom to the right; closing the path draws
            // the straight line across the neck, which the collar drawn next covers.
            cairo_move_to(cr, s_ * 0.38, s_ * 0.3);
            cairo_curve_to(cr, s_ * 0.12, s_ * 0.5, s_ * 0.14, s_ * 0.86, s_ * 0.5, s_ * 0.86);
            cairo_curve_to(cr, s_ * 0.86, s_ * 0.86, s_ * 0.88, s_ * 0.5, s_ * 0.62, s_ * 0.3);
            cairo_close_path(cr);
        },
        fill_, INK, s_ * 0.025);
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, s_ * 0.34, s_ * 0.22, s_ * 0.32, s_ * 0.1, s_ * 0.04); },
                    Mix(fill_, INK, 0.3), INK, s_ * 0.02);
}

void Chest(const Canvas& c_, double s_, const Rgba& wood_, const Rgba& band_)
{
    const double line = s_ * 0.025;
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, s_ * 0.16, s_ * 0.46, s_ * 0.68, s_ * 0.36, s_ * 0.05); },
                    wood_, INK, line);
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            // The curve's control points are at 0.24, but the lid itself peaks at about 0.30. Its
            // base at 0.48 overlaps the body's top at 0.46, so no gap shows between them.
            cairo_move_to(cr, s_ * 0.16, s_ * 0.48);
            cairo_curve_to(cr, s_ * 0.16, s_ * 0.24, s_ * 0.84, s_ * 0.24, s_ * 0.84, s_ * 0.48);
            cairo_close_path(cr);
        },
        Mix(wood_, Hex(0xffffff), 0.15), INK, line);
    // Spans lid and body in one piece, so it must follow both, and the lock must follow it.
    c_.FillOutlined([&](cairo_t* cr) { cairo_rectangle(cr, s_ * 0.45, s_ * 0.32, s_ * 0.1, s_ * 0.5); },
                    band_, INK, line * 0.7);
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, s_ * 0.44, s_ * 0.46, s_ * 0.12, s_ * 0.12, s_ * 0.03); },
                    GOLD, INK, line * 0.7);
}

void Badge(const Canvas& c_, double s_, const std::string& text_, const Rgba& fill_)
{
    // A ribbon under the good, with one, two or three dots for its size.
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, s_ * 0.24, s_ * 0.82, s_ * 0.52, s_ * 0.13, s_ * 0.06); },
                    fill_, INK, s_ * 0.02);
    // Only the length of the text matters; its characters are never drawn. "..." gives dots at
    // 0.41, 0.5 and 0.59 of the width, and an empty text would leave a bare ribbon.
    const int dots = static_cast<int>(text_.size());
    for (int i = 0; i < dots; ++i)
        c_.Fill(
            [&](cairo_t* cr) {
                Canvas::Ellipse(cr, s_ * (0.5 + (i - (dots - 1) / 2.0) * 0.09), s_ * 0.885, s_ * 0.025,
                                s_ * 0.025);
            },
            CREAM);
}

} // namespace

// Names must match exactly, including the "Items/" or "Shop/" prefix. A name that no branch knows
// is not an error: it falls through to the green gift at the end.
void DrawItem(cairo_t* cr_, int size_, const std::string& name_)
{
    const Canvas c(cr_);
    const double s = size_;
    const auto is = [&](const char* n)
    {
        return name_ == n;
    };
    // One coin stands for the item, three and six for the small and large shop goods. The pouch
    // shows a bag instead and, like the single coin, gets no ribbon.
    if (is("Items/Gold") || is("Shop/Gold_S") || is("Shop/Gold_L") || is("Items/GoldPouch"))
    {
        Glow(c, s, GOLD);
        if (is("Items/GoldPouch"))
        {
            Bag(c, s, Hex(0xb07a4a));
            DrawCoin(c, s * 0.5, s * 0.62, s * 0.17);
        }
        else
            Coins(c, s, is("Items/Gold") ? 1 : is("Shop/Gold_S") ? 3 : 6);
        if (is("Shop/Gold_S") || is("Shop/Gold_L"))
            Badge(c, s, is("Shop/Gold_S") ? "." : "...", Hex(0xd08a1e));
    }
    else if (is("Items/Gem") || is("Shop/Gems_S") || is("Shop/Gems_L") || is("Items/GemChest"))
    {
        Glow(c, s, Hex(0x38c6e0));
        if (is("Items/GemChest"))
        {
            Chest(c, s, Hex(0x8a5a3c), Hex(0x38c6e0));
            DrawGem(c, s * 0.5, s * 0.3, s * 0.14);
        }
        else
            Gems(c, s, is("Items/Gem") ? 1 : is("Shop/Gems_S") ? 3 : 6);
        if (is("Shop/Gems_S") || is("Shop/Gems_L"))
            Badge(c, s, is("Shop/Gems_S") ? "." : "...", SEA);
    }
    else if (is("Items/Card"))
    {
        Glow(c, s, CORAL);
        DrawCardBack(c, s * 0.5, s * 0.5, s * 0.32, CORAL);
    }
    else if (is("Items/CardPiece") || is("Shop/Pieces_01") || is("Shop/Pieces_02") || is("Shop/PiecePouch"))
    {
        Glow(c, s, TEAL);
        if (is("Shop/PiecePouch"))
        {
            Bag(c, s, Hex(0x2f8f86));
            DrawPiece(c, s * 0.5, s * 0.62, s * 0.2, Hex(0x7ee0d0));
        }
        else
        {
            // The pieces are centred as a row 0.2 apart, so three land at 0.3, 0.5 and 0.7. Odd
            // ones sit a little lower, and the white share grows by 0.25 per piece to keep
            // overlapping neighbours distinct.
            const int count = is("Items/CardPiece") ? 1 : is("Shop/Pieces_01") ? 2 : 3;
            for (int i = 0; i < count; ++i)
                DrawPiece(c, s * (0.5 + (i - (count - 1) / 2.0) * 0.2), s * (0.52 + 0.05 * (i % 2)),
                          s * (count == 1 ? 0.36 : 0.22), Mix(TEAL, Hex(0xffffff), 0.25 * i));
        }
        if (is("Shop/Pieces_01") || is("Shop/Pieces_02"))
            Badge(c, s, is("Shop/Pieces_01") ? "." : "..", TEAL);
    }
    else if (is("Shop/CardBox") || is("Shop/RareCardBox"))
    {
        const bool rare = is("Shop/RareCardBox");
        Glow(c, s, rare ? Hex(0xc08af0) : CORAL);
        DrawGiftBox(c, s * 0.5, s * 0.56, s * 0.38, rare ? Hex(0x8a5cc8) : CORAL, rare ? GOLD : CREAM);
        DrawStar(c, s * 0.78, s * 0.24, s * 0.1, GOLD);
        if (rare)
            DrawStar(c, s * 0.22, s * 0.3, s * 0.08, GOLD);
    }
    else if (is("Shop/NoAdsPack"))
    {
        Glow(c, s, SEA);
        c.FillOutlined([&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, s * 0.2, s * 0.28, s * 0.6, s * 0.42, s * 0.06); },
                       Hex(0x9ab4d8), INK, s * 0.025);
        c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, s * 0.25, s * 0.33, s * 0.5, s * 0.32, s * 0.03); },
               Hex(0xe8f0ff));
        cairo_save(cr_);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr_);
        cairo_arc(cr_, s * 0.5, s * 0.49, s * 0.24, 0, 2 * M_PI);
        // Starts a new subpath, so no line joins the ring to the slash. The slash is centred on
        // the ring and its half length is about 0.24, equal to the radius, so its ends meet the
        // ring.
        cairo_move_to(cr_, s * 0.33, s * 0.32);
        cairo_line_to(cr_, s * 0.67, s * 0.66);
        cairo_set_line_width(cr_, s * 0.075);
        c.SetColor(INK);
        // The same path is stroked twice: wide in ink, then narrower in coral, which leaves an ink
        // edge of 0.0175 of the side along both flanks.
        cairo_stroke_preserve(cr_);
        cairo_set_line_width(cr_, s * 0.04);
        c.SetColor(CORAL);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }
    else
    {
        // Packages: a gift with what is inside peeking out.
        const bool big = is("Shop/LighthousePack");
        // Only the one name above gets the gold glow, red box and extra star.
        Glow(c, s, big ? GOLD : LEAF);
        DrawGiftBox(c, s * 0.5, s * 0.6, s * 0.36, big ? Hex(0xe04848) : LEAF, big ? GOLD : CREAM);
        DrawGem(c, s * 0.28, s * 0.26, s * 0.11);
        DrawCoin(c, s * 0.72, s * 0.26, s * 0.11);
        if (big)
            DrawStar(c, s * 0.5, s * 0.16, s * 0.12, GOLD);
    }
}

void DrawBuffIcon(cairo_t* cr_, int size_, int resourceId_)
{
    const Canvas c(cr_);
    const double s = size_;
    // 7101x1..3 are levelled buffs, 7102xx the standing ones.
    enum
    {
        ATK,
        CRI,
        AVOID
    } kind = ATK;
    // The last digit is the level: 710112 has tens digit 1, so it is CRI with two pips. A last
    // digit of 0 gives no pips, and nothing caps the count at three.
    int level = resourceId_ % 10;
    if (resourceId_ / 100 == 7101)
        kind = (resourceId_ / 10) % 10 == 0 ? ATK : (resourceId_ / 10) % 10 == 1 ? CRI : AVOID;
    else
    {
        kind = resourceId_ == 710202 ? AVOID : resourceId_ == 710203 ? CRI : ATK;
        // Replaces the last digit for ids outside 7101xx, where it tells buffs apart rather than
        // levels; 710203 thus shows one pip, not three.
        level = resourceId_ == 710204 ? 2 : 1;
    }
    const Rgba disc = kind == ATK ? CORAL : kind == CRI ? GOLD : TEAL;
    c.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, s / 2, s / 2, s * 0.44, s * 0.44); },
                   Mix(disc, INK, 0.2), INK, s * 0.035);
    // Shifted up by 0.03, so the darker disc shows as a thicker rim below, 0.10 against 0.04
    // above.
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, s / 2, s * 0.47, s * 0.38, s * 0.37); }, disc);
    if (kind == ATK)
        DrawSword(c, s / 2, s * 0.46, s * 0.3, CREAM);
    else if (kind == CRI)
        DrawStar(c, s / 2, s * 0.45, s * 0.27, CREAM);
    else
        DrawWing(c, s / 2, s * 0.46, s * 0.28, CREAM);
    // Pips for the level: the shape tells the buff, the pips its strength.
    for (int i = 0; i < level; ++i)
        c.FillOutlined(
            [&](cairo_t* cr) {
                // Pips are centred as a row: three sit at 0.36, 0.5 and 0.64 of the width.
                Canvas::Ellipse(cr, s * (0.5 + (i - (level - 1) / 2.0) * 0.14), s * 0.82, s * 0.05, s * 0.05);
            },
            CREAM, INK, s * 0.02);
}

} // namespace artgen
