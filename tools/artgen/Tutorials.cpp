// The nine tutorial pages: each teaches one thing with a small picture of the screen and a title
// and a line in the player's language. The pictures are drawn from the same pieces as the game.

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

struct Page
{
    const char* korTitle;
    const char* korLine;
    const char* engTitle;
    const char* engLine;
};

const Page PAGES[9] = {
    {"전장", "7×4 칸의 전장에서 싸워요. 왼쪽은 우리 편, 오른쪽은 어둠의 무리!", "The board",
     "Battles play on a 7×4 board: your side on the left, the Murk on the right."},
    {"카드 보드", "매 턴 카드 2장을 받아요. 카드 보드에는 5장까지 놓을 수 있어요.", "The card board",
     "You are dealt 2 cards each turn; the card board holds up to 5."},
    {"소환", "카드를 끌어 왼쪽 끝 빛나는 칸에 놓으면 수호자가 나와요.", "Spawning",
     "Drag a card onto a glowing spawn tile on the left to call a Keeper."},
    {"합치기", "같은 카드 두 장을 겹치면 한 단계 높은 등급이 돼요!", "Merging",
     "Drop a card on its twin to merge them into the next grade!"},
    {"MP", "카드 한 장을 내는 데 MP 1이 들어요. MP는 최대 5까지 모여요.", "MP",
     "Playing a card costs 1 MP. MP builds up to 5."},
    {"이동과 공격", "카드의 두 격자가 움직일 칸과 공격할 칸을 보여 줘요.", "Move and strike",
     "A card's two grids show where it walks and where it strikes."},
    {"턴 순서", "우리 턴에 카드를 내면, 수호자가 움직이고 공격해요. 다음은 적의 턴!", "Turn order",
     "Play cards on your turn; Keepers then move and strike. Then the Murk moves."},
    {"승리", "적의 본진을 무너뜨리면 승리! 우리 등대를 지켜요.", "Victory",
     "Break the Murk's base to win, and keep your lighthouse standing!"},
    {"로비", "덱을 짜고, 상점에서 사고, 조각으로 카드를 강화해요.", "The lobby",
     "Build your deck, shop for goods and level cards up with pieces."},
};

void Tile(const Canvas& c_, double x_, double y_, double s_, const Rgba& fill_)
{
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x_ + 2, y_ + 2, s_ - 4, s_ - 4, s_ * 0.14); },
                    fill_, Hex(0x2b2140, 0.6), 2);
}

// The 7×4 board with its spawner columns; returns the tile size.
double Board(const Canvas& c_, double cx_, double cy_, double tile_, bool glowSpawners_)
{
    const double x0 = cx_ - tile_ * 3.5, y0 = cy_ - tile_ * 2;
    for (int col = 0; col < 7; ++col)
        for (int row = 0; row < 4; ++row)
        {
            Rgba fill = (col + row) % 2 ? Hex(0xf6e2b8) : Hex(0xefd6a4);
            if (col == 0)
                fill = glowSpawners_ ? Hex(0xfff2a0) : Hex(0xbfe8e0);
            if (col == 6)
                fill = Hex(0xc8bce8);
            Tile(c_, x0 + col * tile_, y0 + row * tile_, tile_, fill);
        }
    return tile_;
}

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

void Arrow(const Canvas& c_, double x0_, double y0_, double x1_, double y1_, const Rgba& color_)
{
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0_, y0_);
    cairo_curve_to(cr, (x0_ + x1_) / 2, std::min(y0_, y1_) - 60, (x0_ + x1_) / 2, std::min(y0_, y1_) - 60,
                   x1_, y1_);
    cairo_set_line_width(cr, 16);
    c_.SetColor(INK);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    c_.SetColor(color_);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double a = std::atan2(y1_ - (std::min(y0_, y1_) - 60), x1_ - (x0_ + x1_) / 2);
    cairo_save(cr);
    cairo_translate(cr, x1_, y1_);
    cairo_rotate(cr, a);
    DrawArrowHead(c_, 0, 0, 22, color_);
    cairo_restore(cr);
}

void Grid(const Canvas& c_, double x_, double y_, double cell_, const int (&cells_)[9], const Rgba& on_)
{
    for (int i = 0; i < 9; ++i)
    {
        const Rgba fill = i == 4 ? Hex(0x2b2140) : cells_[i] ? on_ : Hex(0xe8e0d0);
        c_.FillOutlined(
            [&](cairo_t* cr)
            { Canvas::RoundedRect(cr, x_ + (i % 3) * cell_, y_ + (i / 3) * cell_, cell_ - 4, cell_ - 4, 6); },
            fill, INK, 2.5);
    }
}

void Illustrate(const Canvas& c_, double w_, double h_, int page_)
{
    const double cx = w_ / 2, cy = h_ * 0.52;
    switch (page_)
    {
    case 1:
    {
        const double t = Board(c_, cx, cy, 62, false);
        Unit(c_, cx - t * 2, cy - t * 0.5, 80, true, 1);
        Unit(c_, cx + t * 2, cy + t * 0.5, 80, false, 1);
        break;
    }
    case 2:
        for (int i = 0; i < 5; ++i)
            MiniCard(c_, cx - 330 + i * 135, cy - 90, 115, 1 + i * 3, 1 + i % 2);
        break;
    case 3:
    {
        const double t = Board(c_, cx + 60, cy, 56, true);
        MiniCard(c_, cx - 440, cy - 40, 100, 4, 1);
        Arrow(c_, cx - 380, cy - 40, cx + 60 - t * 3, cy - t * 0.5, GOLD);
        break;
    }
    case 4:
        MiniCard(c_, cx - 380, cy - 110, 130, 5, 1);
        c_.Fill(
            [&](cairo_t* cr)
            {
                cairo_rectangle(cr, cx - 210, cy - 20, 50, 14);
                cairo_rectangle(cr, cx - 192, cy - 38, 14, 50);
            },
            INK);
        MiniCard(c_, cx - 130, cy - 110, 130, 5, 1);
        DrawArrowHead(c_, cx + 70, cy - 10, 36, GOLD);
        MiniCard(c_, cx + 150, cy - 130, 160, 5, 2);
        DrawStar(c_, cx + 320, cy - 130, 30, GOLD);
        break;
    case 5:
        for (int i = 0; i < 5; ++i)
        {
            const bool full = i < 3;
            c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx - 240 + i * 120, cy, 46, 46); },
                            full ? SEA : Hex(0xc8d0e0), INK, 5);
            if (full)
                c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx - 254 + i * 120, cy - 16, 14, 10); },
                        Hex(0xffffff, 0.7));
        }
        DrawCaption(c_, "3 / 5", cx, cy + 110, 54, CREAM, INK);
        break;
    case 6:
    {
        const int move[9] = {0, 1, 0, 1, 0, 1, 0, 1, 0};
        const int attack[9] = {0, 0, 0, 0, 0, 1, 0, 0, 0};
        MiniCard(c_, cx - 420, cy - 120, 150, 1, 1);
        Grid(c_, cx - 200, cy - 100, 66, move, TEAL);
        DrawBoot(c_, cx - 100, cy + 130, 28, TEAL);
        Grid(c_, cx + 80, cy - 100, 66, attack, CORAL);
        DrawSword(c_, cx + 180, cy + 130, 30, CORAL);
        break;
    }
    case 7:
    {
        const char* const steps[] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i)
        {
            const double x = cx - 300 + i * 300;
            c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x - 110, cy - 110, 220, 220, 30); },
                            i == 2 ? Hex(0xc8bce8) : Hex(0xbfe8e0), INK, 5);
            if (i == 0)
                MiniCard(c_, x - 55, cy - 85, 110, 9, 1);
            else
                Unit(c_, x, cy + 40, 170, i == 1, i == 1 ? 2 : 4);
            DrawCaption(c_, steps[i], x - 85, cy - 85, 40, GOLD, INK);
            if (i < 2)
                DrawArrowHead(c_, x + 150, cy, 26, GOLD);
        }
        break;
    }
    case 8:
    {
        const double t = Board(c_, cx, cy + 10, 56, false);
        Unit(c_, cx + t * 2.2, cy - t * 0.6, 90, true, 13);
        c_.FillOutlined([&](cairo_t* cr)
                        { Canvas::RoundedRect(cr, cx + t * 3.6, cy - t * 1.6, 70, t * 3.2, 20); },
                        Hex(0x4a3a7a), INK, 5);
        DrawStar(c_, cx + t * 3.6 + 35, cy - t * 1.9, 40, GOLD);
        break;
    }
    default:
    {
        const char* const names[] = {"Deck", "Shop", "Level up"};
        for (int i = 0; i < 3; ++i)
        {
            const double x = cx - 300 + i * 300;
            c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, x - 115, cy - 120, 230, 230, 34); },
                            CREAM, INK, 5);
            if (i == 0)
                DrawCardBack(c_, x, cy - 15, 70, CORAL);
            else if (i == 1)
                DrawGiftBox(c_, x, cy - 5, 80, TEAL, GOLD);
            else
                DrawPiece(c_, x, cy - 15, 70, TEAL);
            (void)names;
        }
        break;
    }
    }
}

} // namespace

void DrawTutorial(cairo_t* cr_, int width_, int height_, int page_, bool korean_)
{
    const Canvas c(cr_);
    const double w = width_, h = height_;
    const Page& page = PAGES[(page_ - 1) % 9];
    c.VerticalGradient(0, 0, w, h, Hex(0x9fdcf0), Hex(0xfff0d0));
    for (int i = 0; i < 5; ++i)
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, w * (0.1 + 0.2 * i), h * 0.97, w * 0.14, h * 0.08); },
               Hex(0xf2d49a));
    // Title ribbon, the picture, then the line on a panel so it reads over anything.
    c.FillOutlined([&](cairo_t* cr)
                   { Canvas::RoundedRect(cr, w * 0.25, h * 0.04, w * 0.5, h * 0.13, h * 0.06); },
                   CORAL, INK, 5);
    DrawCaption(c, korean_ ? page.korTitle : page.engTitle, w / 2, h * 0.105, h * 0.07, CREAM, INK);
    Illustrate(c, w, h, page_);
    c.FillOutlined([&](cairo_t* cr)
                   { Canvas::RoundedRect(cr, w * 0.04, h * 0.82, w * 0.92, h * 0.13, h * 0.05); },
                   Hex(0x2b2140, 0.86), GOLD, 4);
    DrawCaption(c, korean_ ? page.korLine : page.engLine, w / 2, h * 0.885, h * 0.042, CREAM, INK, false);
    // Page dots.
    for (int i = 0; i < 9; ++i)
        c.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, w / 2 + (i - 4) * 22, h * 0.78, 6, 6); },
                       i == page_ - 1 ? GOLD : CREAM, INK, 2);
}

} // namespace artgen
