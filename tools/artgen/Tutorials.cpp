// The tutorial pages' pictures: each shows one thing of the game with the same pieces the game draws
// (board tiles, cards, buttons). They hold no words: the popup writes each page's title over the top
// band and its line over the bottom band in the player's language, so the middle is the picture's.

#include "Canvas.h"
#include "Characters.h"
#include "Emblems.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen
{
namespace
{

using namespace palette;

const Rgba SPAWN_GLOW = Hex(0xfff2a0);
const Rgba KEEPER_SIDE = Hex(0xbfe8e0);
const Rgba MURK_SIDE = Hex(0xc8bce8);
const Rgba MP_EMPTY = Hex(0xc8d0e0);

void Tile(const Canvas& c_, double x_, double y_, double s_, const Rgba& fill_)
{
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x_ + 2, y_ + 2, s_ - 4, s_ - 4, s_ * 0.14); },
                    fill_, Hex(0x2b2140, 0.6), 2);
}

// The top-left corner of a board's tile, the board 7 × 4 tiles centred on (cx_, cy_), row 0 on top.
double TileX(double cx_, double tile_, int col_)
{
    return cx_ - tile_ * 3.5 + col_ * tile_;
}
double TileY(double cy_, double tile_, int row_)
{
    return cy_ - tile_ * 2 + row_ * tile_;
}

// The 7×4 board with its spawner columns; the player's glow where a card may be dropped.
void Board(const Canvas& c_, double cx_, double cy_, double tile_, bool glowSpawners_)
{
    for (int col = 0; col < 7; ++col)
        for (int row = 0; row < 4; ++row)
        {
            Rgba fill = (col + row) % 2 ? Hex(0xf6e2b8) : Hex(0xefd6a4);
            if (col == 0)
                fill = glowSpawners_ ? SPAWN_GLOW : KEEPER_SIDE;
            if (col == 6)
                fill = MURK_SIDE;
            Tile(c_, TileX(cx_, tile_, col), TileY(cy_, tile_, row), tile_, fill);
        }
}

// A card of the hand, its frame in the grade's metal, top-left at (x_, y_), w_ wide.
void MiniCard(const Canvas& c_, double x_, double y_, double w_, int group_, int grade_)
{
    const Rgba edge = grade_ == 1 ? Hex(0xc27a44) : grade_ == 2 ? Hex(0xb8c4d0) : Hex(0xf2c230);
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x_, y_, w_, w_ * 1.3, w_ * 0.12); }, edge, INK,
                    3);
    c_.Fill([&](cairo_t* cr)
            { Canvas::RoundedRect(cr, x_ + w_ * 0.08, y_ + w_ * 0.08, w_ * 0.84, w_ * 1.14, w_ * 0.08); },
            Hex(0xfff4d6));
    cairo_save(c_.Cr());
    cairo_translate(c_.Cr(), x_ + w_ * 0.05, y_ + w_ * 0.12);
    DrawKeeper(c_.Cr(), static_cast<int>(w_ * 0.9), group_, grade_);
    cairo_restore(c_.Cr());
}

// The card board under the battle: a tray of slots with the given cards (group, grade) from the left.
struct HandCard
{
    int group;
    int grade;
};
void Hand(const Canvas& c_, double cx_, double top_, double card_, const HandCard* cards_, int count_)
{
    const double step = card_ + 10, trayW = step * 5 + 14, trayH = card_ * 1.3 + 20;
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, cx_ - trayW / 2, top_, trayW, trayH, 16); },
                    Hex(0x2b2140, 0.85), GOLD, 3);
    for (int i = 0; i < 5; ++i)
    {
        const double x = cx_ - step * 2.5 + 7 + i * step;
        if (i < count_)
            MiniCard(c_, x, top_ + 10, card_, cards_[i].group, cards_[i].grade);
        else
            c_.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, x, top_ + 10, card_, card_ * 1.3, 8); },
                    Hex(0xffffff, 0.12));
    }
}

void Unit(const Canvas& c_, double cx_, double cy_, double s_, bool keeper_, int which_)
{
    cairo_save(c_.Cr());
    cairo_translate(c_.Cr(), cx_ - s_ / 2, cy_ - s_ * 0.6);
    if (keeper_)
        DrawKeeper(c_.Cr(), static_cast<int>(s_), which_, 1);
    else
        DrawMurk(c_.Cr(), static_cast<int>(s_), which_);
    cairo_restore(c_.Cr());
}

// A thick arrow on a gentle arc from one point to another.
void Arrow(const Canvas& c_, double x0_, double y0_, double x1_, double y1_, const Rgba& color_,
           double lift_ = 60)
{
    cairo_t* cr = c_.Cr();
    const double mx = (x0_ + x1_) / 2, my = std::min(y0_, y1_) - lift_;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0_, y0_);
    cairo_curve_to(cr, mx, my, mx, my, x1_, y1_);
    cairo_set_line_width(cr, 16);
    c_.SetColor(INK);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    c_.SetColor(color_);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, x1_, y1_);
    cairo_rotate(cr, std::atan2(y1_ - my, x1_ - mx));
    DrawArrowHead(c_, 0, 0, 22, color_);
    cairo_restore(cr);
}

// Where a finger taps: two rings around the point.
void Tap(const Canvas& c_, double cx_, double cy_)
{
    for (int ring = 0; ring < 2; ++ring)
    {
        cairo_t* cr = c_.Cr();
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx_, cy_, 22 + ring * 16, 0, 2 * M_PI);
        cairo_set_line_width(cr, 5 - ring * 1.5);
        c_.SetColor(Hex(0xffffff, 0.95 - ring * 0.35));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_, 11, 11); }, Hex(0xffffff), INK, 3);
}

// A chunky button without a word on it, an emblem drawn by the caller in its middle.
void ButtonShape(const Canvas& c_, double cx_, double cy_, double w_, double h_, const Rgba& fill_)
{
    c_.SoftShadow([&](cairo_t* cr) { Canvas::RoundedRect(cr, cx_ - w_ / 2, cy_ - h_ / 2, w_, h_, h_ * 0.3); },
                  0, 5, 4, Hex(0x000000, 0.25));
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, cx_ - w_ / 2, cy_ - h_ / 2, w_, h_, h_ * 0.3); },
                    fill_, INK, 4);
    c_.Fill([&](cairo_t* cr)
            { Canvas::RoundedRect(cr, cx_ - w_ / 2 + 8, cy_ - h_ / 2 + 6, w_ - 16, h_ * 0.3, h_ * 0.14); },
            Hex(0xffffff, 0.3));
}

// The battle's MP drops, full_ of count_ filled.
void MpDrops(const Canvas& c_, double cx_, double cy_, double r_, int count_, int full_)
{
    for (int i = 0; i < count_; ++i)
    {
        const double x = cx_ + (i - (count_ - 1) / 2.0) * r_ * 2.6;
        const bool full = i < full_;
        c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, x, cy_, r_, r_); }, full ? SEA : MP_EMPTY, INK,
                        4);
        if (full)
            c_.Fill([&](cairo_t* cr)
                    { Canvas::Ellipse(cr, x - r_ * 0.3, cy_ - r_ * 0.35, r_ * 0.3, r_ * 0.22); },
                    Hex(0xffffff, 0.7));
    }
}

// A card's back: the 3 × 3 grid of where it walks (boxes) and strikes (swords) around its tile.
void PatternGrid(const Canvas& c_, double x_, double y_, double cell_, const int (&move_)[9],
                 const int (&attack_)[9])
{
    for (int i = 0; i < 9; ++i)
    {
        const double x = x_ + (i % 3) * cell_, y = y_ + (i / 3) * cell_;
        const Rgba fill = i == 4 ? Hex(0x2b2140) : move_[i] ? TEAL : Hex(0xe8e0d0);
        c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x, y, cell_ - 4, cell_ - 4, 6); }, fill,
                        INK, 2.5);
        if (attack_[i])
            DrawSword(c_, x + cell_ / 2 - 2, y + cell_ / 2 - 2, cell_ * 0.32, CORAL);
        if (i == 4)
            DrawBoot(c_, x + cell_ / 2 - 2, y + cell_ / 2 - 2, cell_ * 0.28, CREAM);
    }
}

void Sparkles(const Canvas& c_, double cx_, double cy_, double r_)
{
    for (int i = 0; i < 5; ++i)
    {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        DrawStar(c_, cx_ + std::cos(a) * r_, cy_ + std::sin(a) * r_, 10 + (i % 2) * 6, GOLD);
    }
}

void Illustrate(const Canvas& c_, double w_, double h_, int page_)
{
    // The picture's own band: below the title's ribbon and above the line's panel.
    const double cx = w_ / 2, cy = h_ * 0.45;
    switch (page_)
    {
    case 1: // the coast at dusk: the lighthouse and its Keepers, the Murk climbing out of the sea
    {
        c_.Fill(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, w_ * 0.56, cy + 60);
                for (int i = 0; i <= 24; ++i)
                    cairo_line_to(cr, w_ * (0.56 + 0.44 * i / 24), cy + 40 + 8 * std::sin(i * 1.3));
                cairo_line_to(cr, w_, h_ * 0.74);
                cairo_line_to(cr, w_ * 0.62, h_ * 0.74);
                cairo_close_path(cr);
            },
            Hex(0x3a7bd5, 0.55));
        DrawShoreLighthouse(c_, w_ * 0.16, cy + 150, 260, true);
        Unit(c_, w_ * 0.32, cy + 90, 110, true, 1);
        Unit(c_, w_ * 0.43, cy + 110, 100, true, 2);
        Unit(c_, w_ * 0.72, cy + 95, 110, false, 1);
        Unit(c_, w_ * 0.85, cy + 70, 100, false, 2);
        break;
    }
    case 2: // the board between the lighthouse and the nest
    {
        const double t = 52;
        Board(c_, cx, cy + 10, t, false);
        DrawShoreLighthouse(c_, cx - t * 4.6, cy + 10 + t * 1.4, 190, false);
        c_.FillOutlined([&](cairo_t* cr)
                        { Canvas::RoundedRect(cr, cx + t * 3.8, cy + 10 - t * 1.2, 76, t * 2.4, 22); },
                        Hex(0x4a3a7a), INK, 5);
        DrawStar(c_, cx + t * 3.8 + 38, cy + 10 - t * 1.5, 34, GOLD);
        Unit(c_, TileX(cx, t, 1) + t / 2, TileY(cy + 10, t, 1) + t * 0.75, 66, true, 1);
        Unit(c_, TileX(cx, t, 5) + t / 2, TileY(cy + 10, t, 2) + t * 0.75, 66, false, 1);
        Arrow(c_, TileX(cx, t, 2) + 10, TileY(cy + 10, t, 1) + 12, TileX(cx, t, 5) + t,
              TileY(cy + 10, t, 1) + 8, GOLD, 30);
        break;
    }
    case 3: // five cards in the deck's slots, a healer's and a buffer's emblem over theirs
    {
        const int groups[5] = {1, 2, 3, 4, 9};
        for (int i = 0; i < 5; ++i)
        {
            const double x = cx - 330 + i * 136;
            c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x - 6, cy - 100, 126, 170, 16); },
                            Hex(0x2b2140, 0.2), Hex(0x2b2140, 0.5), 2);
            MiniCard(c_, x, cy - 94, 114, groups[i], 1);
        }
        DrawJobEmblem(c_, cx - 330 + 136 + 100, cy - 94, 22, Job::HEALER);
        DrawJobEmblem(c_, cx - 330 + 4 * 136 + 100, cy - 94, 22, Job::BUFFER);
        for (int i = 0; i < 5; ++i)
            DrawCoin(c_, cx - 330 + i * 136 + 57, cy + 98, 16);
        break;
    }
    case 4: // pieces flow into a card, which climbs a level
    {
        for (int i = 0; i < 3; ++i)
            DrawPiece(c_, cx - 330 + i * 40, cy - 40 + (i % 2) * 50, 38, TEAL);
        DrawCoin(c_, cx - 300, cy + 70, 26);
        DrawGem(c_, cx - 240, cy + 72, 26);
        Arrow(c_, cx - 190, cy, cx - 90, cy, GOLD, 30);
        MiniCard(c_, cx - 60, cy - 110, 150, 1, 1);
        for (int i = 0; i < 3; ++i)
        {
            cairo_save(c_.Cr());
            cairo_translate(c_.Cr(), cx + 160, cy + 50 - i * 44);
            cairo_rotate(c_.Cr(), -M_PI / 2);
            DrawArrowHead(c_, 0, 0, 26, LEAF);
            cairo_restore(c_.Cr());
        }
        DrawGiftBox(c_, cx + 290, cy + 10, 60, TEAL, GOLD);
        break;
    }
    case 5: // a card from the hand dragged onto a glowing spawner
    {
        const double t = 48;
        Board(c_, cx + 40, cy - 40, t, true);
        const HandCard cards[] = {{4, 1}, {1, 1}, {3, 1}};
        Hand(c_, cx + 40, cy + 70, 62, cards, 3);
        const double toX = TileX(cx + 40, t, 0) + t / 2, toY = TileY(cy - 40, t, 2) + t / 2;
        Arrow(c_, cx - 20, cy + 76, toX + 16, toY + 40, GOLD, 10);
        cairo_push_group(c_.Cr());
        MiniCard(c_, toX - 28, toY - 36, 56, 1, 1);
        cairo_pop_group_to_source(c_.Cr());
        cairo_paint_with_alpha(c_.Cr(), 0.85);
        Tap(c_, toX + 14, toY + 18);
        break;
    }
    case 6: // MP: a card costs a drop, a turn brings one back, a strike on the nest one more
    {
        MpDrops(c_, cx, cy - 70, 30, 5, 3);
        MiniCard(c_, cx - 360, cy + 10, 90, 1, 1);
        DrawArrowHead(c_, cx - 230, cy + 70, 26, CORAL);
        c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx - 170, cy + 70, 26, 26); }, SEA, INK, 4);
        c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, cx + 150, cy + 20, 60, 110, 18); },
                        Hex(0x4a3a7a), INK, 4);
        Unit(c_, cx + 100, cy + 110, 80, true, 5);
        DrawSword(c_, cx + 150, cy + 40, 20, CORAL);
        DrawArrowHead(c_, cx + 260, cy + 70, 26, LEAF);
        c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx + 320, cy + 70, 26, 26); }, SEA, INK, 4);
        break;
    }
    case 7: // two of a kind side by side come together by themselves
    {
        const HandCard cards[] = {{3, 1}, {5, 1}, {5, 1}};
        Hand(c_, cx - 200, cy - 90, 70, cards, 3);
        Arrow(c_, cx - 198, cy - 96, cx - 270, cy - 100, GOLD, 34);
        Arrow(c_, cx + 30, cy - 10, cx + 120, cy - 10, GOLD, 20);
        MiniCard(c_, cx + 160, cy - 110, 150, 5, 2);
        Sparkles(c_, cx + 235, cy - 10, 120);
        break;
    }
    case 8: // a full hand and the all-merge button: the hand becomes top-grade cards
    {
        const HandCard cards[] = {{1, 1}, {3, 1}, {4, 2}, {2, 1}, {5, 1}};
        Hand(c_, cx - 170, cy - 100, 62, cards, 5);
        ButtonShape(c_, cx + 80, cy - 40, 92, 92, Hex(0xffd45c));
        for (int i = 0; i < 3; ++i)
            DrawStar(c_, cx + 80 + (i - 1) * 22, cy - 40 + (i == 1 ? -8 : 8), 12, CORAL);
        Tap(c_, cx + 120, cy + 2);
        Arrow(c_, cx + 145, cy - 40, cx + 210, cy - 40, GOLD, 20);
        MiniCard(c_, cx + 230, cy - 110, 100, 4, 3);
        MiniCard(c_, cx + 345, cy - 90, 100, 1, 3);
        Sparkles(c_, cx + 330, cy - 20, 110);
        break;
    }
    case 9: // the flip button turns the card over to its pattern
    {
        ButtonShape(c_, cx - 340, cy - 20, 150, 62, SEA);
        DrawCardBack(c_, cx - 380, cy - 20, 20, CREAM);
        DrawArrowHead(c_, cx - 320, cy - 20, 16, CREAM);
        DrawArrowHead(c_, cx - 290, cy - 20, 16, CREAM);
        Tap(c_, cx - 280, cy + 18);
        MiniCard(c_, cx - 200, cy - 110, 140, 4, 1); // the Kelp Guard: one tile on, strikes three ways
        Arrow(c_, cx - 40, cy - 20, cx + 40, cy - 20, GOLD, 24);
        c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, cx + 60, cy - 110, 180, 200, 18); },
                        Hex(0x4a3a7a), INK, 4);
        const int move[9] = {0, 0, 0, 0, 0, 1, 0, 0, 0};
        const int attack[9] = {0, 1, 0, 0, 0, 1, 0, 1, 0};
        PatternGrid(c_, cx + 80, cy - 90, 50, move, attack);
        break;
    }
    case 10: // a buffer's button lit over it, its cheer reaching the Keepers about
    {
        const double t = 56;
        Board(c_, cx, cy + 10, t, false);
        const double bx = TileX(cx, t, 1) + t / 2, by = TileY(cy + 10, t, 2) + t / 2;
        Unit(c_, bx, by + t * 0.25, 70, true, 9);
        const int others[3][2] = {{2, 0}, {3, 3}, {4, 1}};
        for (const auto& at : others)
        {
            const double ux = TileX(cx, t, at[0]) + t / 2, uy = TileY(cy + 10, t, at[1]) + t / 2;
            Unit(c_, ux, uy + t * 0.25, 66, true, at[0] == 2 ? 1 : at[0] == 3 ? 4 : 3);
            DrawArrowHead(c_, ux + t * 0.35, uy - t * 0.35, 12, LEAF);
        }
        c_.SoftShadow([&](cairo_t* cr) { Canvas::Ellipse(cr, bx, by - t * 1.1, 30, 30); }, 0, 0, 10,
                      Hex(0xfff2a0, 0.5));
        c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, bx, by - t * 1.1, 26, 26); }, GOLD, INK, 4);
        DrawJobEmblem(c_, bx, by - t * 1.1, 16, Job::BUFFER);
        Tap(c_, bx - 34, by - t * 1.1 + 30);
        break;
    }
    default: // the turn in four steps: cards, the end-turn button, the Keepers act, then the Murk
    {
        for (int i = 0; i < 4; ++i)
        {
            const double x = cx - 372 + i * 248;
            c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x - 95, cy - 100, 190, 190, 28); },
                            i == 3 ? MURK_SIDE : KEEPER_SIDE, INK, 4);
            c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, x - 70, cy - 76, 18, 18); }, GOLD, INK, 3);
            for (int dot = 0; dot <= i; ++dot)
                c_.Fill([&](cairo_t* cr)
                        { Canvas::Ellipse(cr, x - 70 + (dot - i / 2.0) * 7, cy - 76, 2.5, 2.5); },
                        INK);
            if (i == 0)
                MiniCard(c_, x - 45, cy - 70, 90, 9, 1);
            else if (i == 1)
            {
                ButtonShape(c_, x, cy - 5, 150, 70, CORAL);
                DrawArrowHead(c_, x - 8, cy - 5, 20, CREAM);
                DrawArrowHead(c_, x + 20, cy - 5, 20, CREAM);
                Tap(c_, x + 52, cy + 34);
            }
            else if (i == 2)
            {
                Unit(c_, x - 10, cy + 50, 130, true, 1);
                DrawSword(c_, x + 60, cy - 40, 22, CORAL);
            }
            else
                Unit(c_, x, cy + 50, 140, false, 4);
            if (i < 3)
                DrawArrowHead(c_, x + 124, cy, 20, GOLD);
        }
        break;
    }
    }
}

} // namespace

void DrawTutorial(cairo_t* cr_, int width_, int height_, int page_)
{
    const Canvas c(cr_);
    const double w = width_, h = height_;
    c.VerticalGradient(0, 0, w, h, Hex(0x9fdcf0), Hex(0xfff0d0));
    for (int i = 0; i < 5; ++i)
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, w * (0.1 + 0.2 * i), h * 0.97, w * 0.14, h * 0.08); },
               Hex(0xf2d49a));
    Illustrate(c, w, h, page_);
}

} // namespace artgen
