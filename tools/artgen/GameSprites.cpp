// The game's sprites in the UI atlas. Card frames carry their grade in colour and in their corner
// gems (one, two or three), so bronze, silver and gold differ by more than hue.

#include "AtlasSprites.h"
#include "Emblems.h"

#include <cmath>

namespace artgen
{
namespace
{

using namespace palette;

// Builds the list of UI atlas sprites as deferred drawings: a definition holds a name, a pixel
// size, a border value and a callback that paints the picture when it is later given a Canvas and
// dimensions. AppendGameSprites goes through small tables and single entries and hands each to
// Add, so it draws nothing itself. The callbacks outlive that function, so they copy what they
// need from its local tables, while grades are held by reference to a static array. Inside a
// callback the order of calls is the stacking order, back to front.
struct Grade
{
    // Joined into the sprite names, so the first row yields Card_Bronz_Edge, Card_Bronz_BG and
    // their _Square twins; a change in spelling here renames four sprites.
    const char* name;
    uint32_t light, mid, dark;
    // Count of small stars on the frame's bottom band, which tells grades apart without relying on
    // colour.
    int gems;
};

// Must keep static lifetime: the card callbacks keep references to these rows and read them long
// after the loop that made them has ended.
const Grade GRADES[3] = {
    {"Bronz", 0xe8a070, 0xc27a44, 0x7a4424, 1},
    {"Silver", 0xf0f4f8, 0xb8c4d0, 0x6a7888, 2},
    {"Gold", 0xfff0a0, 0xf2c230, 0xa8741a, 3},
};

// A frame ring: outer rounded rectangle minus the inner window, with a light top and dark bottom.
void Frame(const Canvas& c_, double w_, double h_, const Grade& g_, double ring_)
{
    cairo_t* cr = c_.Cr();
    // Adds both outlines to one path without painting. The inset shrinks the outer rectangle from
    // all four sides and tightens its corners slightly; the window stays where ring_ puts it.
    auto ring = [&](cairo_t* p, double inset)
    {
        Canvas::RoundedRect(p, 3 + inset, 3 + inset, w_ - 6 - inset * 2, h_ - 6 - inset * 2,
                            16 - inset * 0.3);
        Canvas::RoundedRect(p, ring_, ring_, w_ - ring_ * 2, h_ - ring_ * 2, 8);
    };
    // The fill rule and line width changed below are part of the saved state, but the current path
    // is not, so the path is cleared separately.
    cairo_save(cr);
    // With even-odd filling, a point inside both rectangles is crossed twice and stays empty,
    // which leaves the window transparent whichever way the two outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    ring(cr, 0);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h_);
    const Rgba l = Hex(g_.light), m = Hex(g_.mid), d = Hex(g_.dark);
    cairo_pattern_add_color_stop_rgb(shade, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.45, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, d.r, d.g, d.b);
    cairo_set_source(cr, shade);
    // Keeps the path alive so the stroke below can ink the outer edge and the window edge in one
    // go.
    cairo_fill_preserve(cr);
    // Drops this function's own reference; the context holds another one for as long as the
    // pattern is its source.
    cairo_pattern_destroy(shade);
    c_.SetColor(INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < g_.gems; ++i)
    {
        // Centres the row on the middle of the bottom band, 16 apart. At width 128, three stars
        // land at x 48, 64 and 80, two at 56 and 72, and a single one at 64.
        const double x = w_ / 2 + (i - (g_.gems - 1) / 2.0) * 16;
        c_.FillOutlined([&](cairo_t* p) { DrawStarPath(p, x, h_ - ring_ / 2, 7, 3.5, 4); }, Hex(0xfff8e0),
                        INK, 1.5);
    }
}

void Background(const Canvas& c_, double w_, double h_, const Grade& g_)
{
    // Both ends of the gradient are mixed with CREAM, so the card's backdrop stays softer than the
    // frame, which uses the raw grade colours.
    c_.VerticalGradient(0, 0, w_, h_, Mix(Hex(g_.light), CREAM, 0.55), Mix(Hex(g_.mid), CREAM, 0.3));
    // Six translucent ellipses run along the bottom, centred from 0.1 to 0.95 of the width. The
    // step of 0.17 is less than twice the 0.14 radius, so neighbours overlap and the outermost
    // ones reach past the sides.
    for (int i = 0; i < 6; ++i)
        c_.Fill([&](cairo_t* cr)
                { Canvas::Ellipse(cr, w_ * (0.1 + 0.17 * i), h_ * 0.85, w_ * 0.14, h_ * 0.12); },
                Hex(0xffffff, 0.25));
}

void Chunky(const Canvas& c_, double w_, double h_, const Rgba& fill_, double radius_)
{
    // Chunky button: a darker lip under a bright face with a top shine.
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w_ - 6, h_ - 6, radius_); },
                    Mix(fill_, INK, 0.35), INK, 3.5);
    // The face stops higher than the base, and that gap is the lip. At height 96 the base spans 3
    // to 93 and the face 6 to 84, leaving 9 pixels below but 3 above.
    c_.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 6, 6, w_ - 12, h_ - 18, radius_ - 3); }, fill_);
    // Its height follows the face rather than the sprite: 0.32 of 78 is about 25 pixels on a
    // 96-pixel button.
    c_.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 12, 10, w_ - 24, (h_ - 18) * 0.32, radius_ * 0.5); },
            Hex(0xffffff, 0.35));
}

using Draw = std::function<void(const Canvas&, double, double)>;

// Takes the name and callback by value and moves them into the list, so callers can pass
// temporaries and lambdas directly.
void Add(std::vector<SpriteDef>& out_, std::string name_, int w_, int h_, int border_, Draw draw_)
{
    out_.push_back({std::move(name_), w_, h_, border_, std::move(draw_)});
}

} // namespace

// Appends to s_ and leaves entries already there untouched. Names are not checked for duplicates,
// so calling it twice on one list adds the whole set twice.
void AppendGameSprites(std::vector<SpriteDef>& s_)
{
    for (const Grade& g : GRADES)
    {
        const std::string prefix = std::string("Card_") + g.name;
        // Capturing g by reference is sound because it binds to an element of GRADES, not to a
        // copy local to the loop. The ring is 14 wide here and 12 on the square card.
        Add(s_, prefix + "_Edge", 128, 176, 28,
            [&g](const Canvas& c, double w, double h) { Frame(c, w, h, g, 14); });
        Add(s_, prefix + "_BG", 128, 176, 0,
            [&g](const Canvas& c, double w, double h) { Background(c, w, h, g); });
        Add(s_, prefix + "_Edge_Square", 128, 128, 28,
            [&g](const Canvas& c, double w, double h) { Frame(c, w, h, g, 12); });
        Add(s_, prefix + "_BG_Square", 128, 128, 0,
            [&g](const Canvas& c, double w, double h) { Background(c, w, h, g); });
    }
    const std::pair<const char*, Job> jobs[] = {
        {"Attack", Job::DEALER}, {"Healer", Job::HEALER}, {"Buffer", Job::BUFFER}};
    for (const auto& [name, job] : jobs)
    {
        // The callback needs its own copy, as the jobs array is gone once this function returns. A
        // plain variable is used because C++17 does not let a lambda capture a structured binding.
        const Job j = job;
        Add(s_, std::string("Card_Panel_") + name, 64, 64, 0,
            [j](const Canvas& c, double w, double h)
            {
                c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 14); },
                               Hex(0x2b2140, 0.85), INK, 2);
                DrawJobEmblem(c, w / 2, h / 2, w * 0.4, j);
            });
    }
    const std::pair<const char*, Job> deckIcons[] = {{"Icon_DeckName_Dealer", Job::DEALER},
                                                     {"Icon_DeckName_healer", Job::HEALER},
                                                     {"Icon_DeckName_Buffer", Job::BUFFER}};
    for (const auto& [name, job] : deckIcons)
    {
        const Job j = job;
        Add(s_, name, 56, 56, 0,
            [j](const Canvas& c, double w, double h) { DrawJobEmblem(c, w / 2, h / 2, w * 0.46, j); });
    }
    Add(s_, "Icon_Menu_Coin", 56, 56, 0,
        [](const Canvas& c, double w, double h) { DrawCoin(c, w / 2, h / 2, w * 0.48); });
    Add(s_, "Icon_Menu_Gem", 56, 56, 0,
        [](const Canvas& c, double w, double h) { DrawGem(c, w / 2, h / 2, w * 0.48); });
    Add(s_, "Icon_Cash", 56, 56, 0,
        [](const Canvas& c, double w, double h) { DrawCash(c, w / 2, h / 2, w * 0.48); });
    Add(s_, "Icon_ShopTab_Gold", 64, 64, 0,
        [](const Canvas& c, double w, double h)
        {
            // The second coin is painted over the first, up and to the right, so the pair reads as
            // a small stack.
            DrawCoin(c, w * 0.38, h * 0.6, w * 0.3);
            DrawCoin(c, w * 0.62, h * 0.42, w * 0.3);
        });
    Add(s_, "Icon_ShopTab_Gem", 64, 64, 0,
        [](const Canvas& c, double w, double h)
        {
            DrawGem(c, w * 0.36, h * 0.6, w * 0.28);
            DrawGem(c, w * 0.62, h * 0.42, w * 0.3);
        });
    Add(s_, "Icon_ShopTab_Card", 64, 64, 0,
        [](const Canvas& c, double w, double h)
        {
            DrawCardBack(c, w * 0.4, h * 0.52, w * 0.3, TEAL);
            DrawCardBack(c, w * 0.6, h * 0.5, w * 0.3, CORAL);
        });
    Add(s_, "Icon_ShopTab_Piece", 64, 64, 0,
        [](const Canvas& c, double w, double h) { DrawPiece(c, w / 2, h / 2, w * 0.46, TEAL); });
    Add(s_, "Icon_ShopTab_Pakage", 64, 64, 0,
        [](const Canvas& c, double w, double h) { DrawGiftBox(c, w / 2, h * 0.55, w * 0.44, CORAL, GOLD); });
    const std::pair<const char*, uint32_t> buffs[] = {
        {"Icon_Ingame_Atk", 0xf07a5a}, {"Icon_Ingame_Cri", 0xf2b441}, {"Icon_Ingame_Dodge", 0x3cb8a8}};
    // The index also selects the symbol inside the callback: 0 is the sword, 1 the star and 2 the
    // wing. Reordering the table without changing those tests would pair names with the wrong
    // symbols.
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t color = buffs[i].second;
        Add(s_, buffs[i].first, 48, 48, 0,
            [i, color](const Canvas& c, double w, double h)
            {
                c.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44); },
                               Hex(color), INK, 2.5);
                if (i == 0)
                    DrawSword(c, w / 2, h / 2, w * 0.32, CREAM);
                else if (i == 1)
                    DrawStar(c, w / 2, h / 2, w * 0.3, CREAM);
                else
                    DrawWing(c, w / 2, h / 2, w * 0.3, CREAM);
                // A small up arrow: a buff, not the stat itself.
                c.FillOutlined(
                    [&](cairo_t* cr)
                    {
                        // The tip is at the top centre of the triangle; on a 48-pixel icon it sits
                        // near (39, 6) with its base at y 16, overlapping the disc's upper right,
                        // so it has to be drawn after the disc.
                        cairo_move_to(cr, w * 0.82, h * 0.12);
                        cairo_line_to(cr, w * 0.98, h * 0.34);
                        cairo_line_to(cr, w * 0.66, h * 0.34);
                        cairo_close_path(cr);
                    },
                    LEAF, INK, 1.5);
            });
    }
    // Board tiles: the spawner columns are sand with a shell rim, the field plain planks.
    Add(s_, "Tile_BattleStage_00", 96, 96, 24,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 16); },
                           Hex(0xbfe8e0), Hex(0x2b2140, 0.7), 3);
            // A darker band low on the tile, from 0.62 to 0.9 of the height: about 60 to 86 on a
            // 96-pixel tile, clear of the outline at 93.
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 8, h * 0.62, w - 16, h * 0.28, 10); },
                   Hex(0x8fd0c4));
        });
    Add(s_, "Tile_BattleStage_01", 96, 96, 24,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 16); },
                           Hex(0xf6e2b8), Hex(0x2b2140, 0.7), 3);
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 8, h * 0.62, w - 16, h * 0.28, 10); },
                   Hex(0xe8cc98));
        });
    // White so the game tints it for the way and the goal.
    Add(s_, "Tile_Effect", 96, 96, 24,
        [](const Canvas& c, double w, double h)
        {
            cairo_t* cr = c.Cr();
            // Both rectangles go into one path before the fill. The outer spans 4 to 92 and the
            // inner 14 to 82 at size 96, so even-odd filling leaves a ring 10 pixels wide.
            Canvas::RoundedRect(cr, 4, 4, w - 8, h - 8, 16);
            Canvas::RoundedRect(cr, 14, 14, w - 28, h - 28, 10);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            c.SetColor(Hex(0xffffff));
            cairo_fill(cr);
            // Set back by hand because there is no save and restore around this block; otherwise
            // the even-odd rule would carry over to whatever is drawn next on this context.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            c.Fill([&](cairo_t* p) { Canvas::RoundedRect(p, 14, 14, w - 28, h - 28, 10); },
                   Hex(0xffffff, 0.35));
        });
    // Spawn marker and move arrow are white: the board tints them.
    Add(s_, "Icon_SpawnTip", 80, 80, 0,
        [](const Canvas& c, double w, double h)
        {
            // Largest disc first, so the smaller ones land on top. At size 80 the radii are 35.2,
            // 25.6 and 16, and the middle disc gets the lower opacity.
            for (int i = 0; i < 3; ++i)
                c.FillOutlined(
                    [&](cairo_t* cr)
                    { Canvas::Ellipse(cr, w / 2, h / 2, w * (0.44 - i * 0.12), h * (0.44 - i * 0.12)); },
                    Hex(0xffffff, i % 2 ? 0.45 : 0.95), Hex(0x2b2140, 0.7), 2.5);
            c.Fill([&](cairo_t* cr) { DrawStarPath(cr, w / 2, h / 2, w * 0.14, w * 0.06, 4); },
                   Hex(0xffffff));
        });
    Add(s_, "Icon_MoveArrow", 96, 40, 0,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined(
                [&](cairo_t* cr)
                {
                    // Traced clockwise from the shaft's upper left. The head has a fixed length of
                    // 34 pixels while the shaft takes the remaining width: at 96 by 40 the shaft
                    // runs from x 4 to 58 and the tip is at (92, 20).
                    cairo_move_to(cr, 4, h * 0.34);
                    cairo_line_to(cr, w - 38, h * 0.34);
                    cairo_line_to(cr, w - 38, 4);
                    cairo_line_to(cr, w - 4, h / 2);
                    cairo_line_to(cr, w - 38, h - 4);
                    cairo_line_to(cr, w - 38, h * 0.66);
                    cairo_line_to(cr, 4, h * 0.66);
                    cairo_close_path(cr);
                },
                Hex(0xffffff), INK, 3);
        });
    // MP orb, white so the gauge tints it; the highlight stays readable under any tint.
    Add(s_, "Icon_Mp", 48, 48, 0,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined(
                [&](cairo_t* cr)
                {
                    cairo_move_to(cr, w / 2, 4);
                    cairo_curve_to(cr, w * 0.72, h * 0.3, w * 0.88, h * 0.48, w * 0.88, h * 0.62);
                    // Starts where the right-hand curve ends, since 0.5 + 0.38 = 0.88 of the
                    // width. Cairo's y axis points down, so going from 0 to pi sweeps through the
                    // bottom and finishes at 0.12, where the left curve begins.
                    cairo_arc(cr, w / 2, h * 0.62, w * 0.38, 0, M_PI);
                    cairo_curve_to(cr, w * 0.12, h * 0.48, w * 0.28, h * 0.3, w / 2, 4);
                    cairo_close_path(cr);
                },
                Hex(0xffffff), INK, 3);
            // Translucent dark ink rather than white, because a white mark would not show on a
            // white body.
            c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, w * 0.38, h * 0.6, w * 0.08, h * 0.12); },
                   Hex(0x2b2140, 0.25));
        });
    // Job panels on battle cards: the shape of the badge differs by job as well as its colour.
    const std::pair<const char*, Job> cardPanels[] = {{"Panel_Heal", Job::HEALER},
                                                      {"Panel_Buff", Job::BUFFER}};
    for (const auto& [name, job] : cardPanels)
    {
        const Job j = job;
        Add(s_, name, 96, 48, 20,
            [j](const Canvas& c, double w, double h)
            {
                // Both panels have the same rounded shape; the job selects just the fill, LEAF for
                // HEALER and GOLD otherwise. A further job added to the table would come out gold
                // unless this test grows.
                c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 16); },
                               j == Job::HEALER ? LEAF : GOLD, INK, 3.5);
                c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 9, 7, w - 18, 8, 4); },
                       Hex(0xffffff, 0.35));
            });
    }
    Add(s_, "Panel_Ingame_DeckBack", 96, 128, 30,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 14); },
                           Hex(0x4a3a7a), INK, 3.5);
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 12, 12, w - 24, h - 24, 8); },
                           Hex(0x5c4a92), Hex(0xf2b441), 2);
            // The radius is a fixed 14 pixels, so unlike the centre point it does not follow the
            // sprite's size.
            DrawStar(c, w / 2, h / 2, 14, GOLD);
        });
    Add(s_, "Panel_Ingame_CardBoard", 96, 96, 32,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 26); },
                           Hex(0x2b2140, 0.78), Hex(0xf2b441), 3);
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 12, 10, w - 24, 10, 5); }, Hex(0xffffff, 0.12));
        });
    Add(s_, "common_banner", 96, 96, 32,
        [](const Canvas& c, double w, double h)
        {
            c.VerticalGradient(0, 0, w, h, Hex(0x2b2140, 0.9), Hex(0x2b2140, 0.6));
            // The gold strip covers y 90 to 94 at height 96, leaving two pixels of the gradient
            // visible beneath it.
            c.Fill([&](cairo_t* cr) { cairo_rectangle(cr, 0, h - 6, w, 4); }, Hex(0xf2b441));
        });
    Add(s_, "common_slot", 96, 96, 30,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 18); },
                           Hex(0xf6ead0), INK, 3);
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 10, 10, w - 20, h - 20, 12); }, Hex(0xe8d8b8));
        });
    const std::pair<const char*, uint32_t> buttons[] = {
        {"Btn_Ranking_Green", 0x6cc46a}, {"Btn_Ranking_Gray", 0xa8a4b4}, {"Btn_Ranking_Blue", 0x3a7bd5},
        {"Btn_Green", 0x6cc46a},         {"Btn_Coral", 0xf07a5a},        {"Btn_Yellow", 0xf2b441},
        {"Btn_Teal", 0x3cb8a8}};
    for (const auto& [name, rgb] : buttons)
    {
        // Copied for the callback, like the jobs above: the colour table does not survive the
        // return.
        const uint32_t color = rgb;
        Add(s_, name, 96, 96, 28,
            [color](const Canvas& c, double w, double h) { Chunky(c, w, h, Hex(color), 22); });
    }
    const std::pair<const char*, uint32_t> panels[] = {{"Panel_Ingame_DeckMove", 0x3cb8a8},
                                                       {"Panel_Ingame_DeckAttack", 0xf07a5a},
                                                       {"Panel_MyRanking", 0xf2b441},
                                                       {"Panel_Ranking_Contents", 0xfff4d6},
                                                       {"Panel_Dark", 0x2b2140}};
    for (const auto& [name, rgb] : panels)
    {
        const uint32_t color = rgb;
        Add(s_, name, 96, 96, 30,
            [color](const Canvas& c, double w, double h)
            {
                c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 3, 3, w - 6, h - 6, 22); },
                               Hex(color), INK, 3.5);
                // The radius of 7 is half the strip's height of 14, which gives it fully round
                // ends.
                c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 10, 9, w - 20, 14, 7); },
                       Hex(0xffffff, 0.3));
            });
    }
    // Gauges: a dark rounded trough and white fills the game tints (HP, MP, progress).
    Add(s_, "Gauge_Bg", 64, 32, 14,
        [](const Canvas& c, double w, double h)
        {
            c.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, 2, 2, w - 4, h - 4, 12); },
                           Hex(0x3a3050), INK, 2.5);
        });
    Add(s_, "Gauge_Fill", 64, 24, 10,
        [](const Canvas& c, double w, double h)
        {
            // Unlike the trough, the fill has no ink outline, so the body is plain white up to its
            // edge.
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 1, 1, w - 2, h - 2, 10); }, Hex(0xffffff));
            c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, 5, 3, w - 10, h * 0.3, 4); },
                   Hex(0xffffff, 0.5));
        });
}

} // namespace artgen
