// The Keepers' gear: headgear and what they hold, one shape per group.

#include "KeeperLook.h"

#include <cmath>

namespace artgen
{

using namespace palette;

// Gives the figure and its gear one outline colour: the caller picks the fill and line width, INK
// is fixed here. path_ should only add the shape to the context it is handed, as colours and
// stroking are left to FillOutlined.
void KeeperOutlined(const Canvas& c_, double line_, const Rgba& fill_,
                    const std::function<void(cairo_t*)>& path_)
{
    c_.FillOutlined(path_, fill_, INK, line_);
}

// Picks the drawing by look_.held, with several kinds sharing a case and differing in size or one
// colour. All lengths hang on r, so the object scales with the square: at s_ = 100, x is 76, y is
// 60, r is 17 and the line is 1.8. The switch has no default, so a new Held value draws nothing
// until it gets a case.
void DrawKeeperHeld(const Canvas& c_, double s_, const KeeperLook& look_)
{
    // Held to the figure's right hand, at (0.74, 0.6) of the square.
    const double x = s_ * 0.76, y = s_ * 0.6, r = s_ * 0.17, line = s_ * 0.018;
    const Rgba accent = Hex(look_.accent);
    const Rgba wood = Hex(0x9a6a44);
    switch (look_.held)
    {
    case Held::SWORD:
    case Held::RAPIER:
    case Held::DAGGER:
        // The three blades share one drawing and a fixed colour, so the group's accent doesn't
        // show here. Only the dagger is smaller: at s_ = 100 it gets 11.9 against 18.7 for the
        // others.
        DrawSword(c_, x, y - r * 0.4, look_.held == Held::DAGGER ? r * 0.7 : r * 1.1, Hex(0xe8eef4));
        break;
    case Held::LANCE:
    case Held::HARPOON:
        // The shaft is centred on x and runs from 2.3 r above y to 0.7 r below it, so most of it
        // stands above the hand.
        KeeperOutlined(c_, line, wood,
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, x - r * 0.1, y - r * 2.3, r * 0.2, r * 3.0, r * 0.1); });
        // The head's base lies at y - 2.2 r, just below the shaft's top at y - 2.3 r. Drawn
        // second, it hides the shaft's rounded end; keep that overlap when changing either length.
        KeeperOutlined(c_, line, look_.held == Held::LANCE ? accent : Hex(0xd8e0e8),
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, x, y - r * 3.0);
                           cairo_line_to(cr, x + r * 0.32, y - r * 2.2);
                           cairo_line_to(cr, x - r * 0.32, y - r * 2.2);
                           cairo_close_path(cr);
                       });
        break;
    case Held::BOW:
        // The bow is an open line, not a filled shape, so it is stroked by hand. The save and
        // restore keep its round caps and widths from leaking into later drawing.
        cairo_save(c_.Cr());
        cairo_set_line_cap(c_.Cr(), CAIRO_LINE_CAP_ROUND);
        // Drops any leftover path; cairo_arc would otherwise draw a line from the old current
        // point to the start of the arc.
        cairo_new_path(c_.Cr());
        // Runs from -81 to 81 degrees, so the bow bulges to the right. Its tips land at about x -
        // 0.21 r, and at 1.59 r above and 0.79 r below y.
        cairo_arc(c_.Cr(), x - r * 0.4, y - r * 0.4, r * 1.2, -M_PI * 0.45, M_PI * 0.45);
        cairo_set_line_width(c_.Cr(), line * 3.2);
        c_.SetColor(INK);
        // Keeps the path so that the thinner wood stroke follows the same arc. Ink 3.2 lines wide
        // under wood 1.6 wide leaves a rim of 0.8 line on each side.
        cairo_stroke_preserve(c_.Cr());
        cairo_set_line_width(c_.Cr(), line * 1.6);
        c_.SetColor(wood);
        cairo_stroke(c_.Cr());
        // The string's ends are matched by hand to the tips of the arc, so a change to the arc's
        // centre, radius or angles means moving these points too.
        cairo_move_to(c_.Cr(), x - r * 0.22, y - r * 1.55);
        cairo_line_to(c_.Cr(), x - r * 0.22, y + r * 0.75);
        cairo_set_line_width(c_.Cr(), line * 0.6);
        c_.SetColor(INK);
        cairo_stroke(c_.Cr());
        cairo_restore(c_.Cr());
        break;
    case Held::SHIELD:
        // A flat top edge, then two mirrored curves that meet in the point at y + 1.3 r. The star
        // comes after the plate, or the fill would cover it.
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, x - r, y - r);
                           cairo_line_to(cr, x + r, y - r);
                           cairo_curve_to(cr, x + r, y + r * 0.5, x + r * 0.3, y + r * 1.1, x, y + r * 1.3);
                           cairo_curve_to(cr, x - r * 0.3, y + r * 1.1, x - r, y + r * 0.5, x - r, y - r);
                           cairo_close_path(cr);
                       });
        DrawStar(c_, x, y, r * 0.5, CREAM);
        break;
    case Held::SHELL_CUP:
    case Held::BRANCH:
        KeeperOutlined(c_, line, look_.held == Held::BRANCH ? CORAL : Hex(0xffc4d0),
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, x - r, y - r * 0.2);
                           // Both curves share their ends at y - 0.2 r: the first sags below them,
                           // the second arches back above. A curve only goes three quarters of the
                           // way to its control points, so the bottom is at y + 0.7 r, not y + r.
                           cairo_curve_to(cr, x - r, y + r, x + r, y + r, x + r, y - r * 0.2);
                           cairo_curve_to(cr, x + r * 0.4, y - r * 0.9, x - r * 0.4, y - r * 0.9, x - r,
                                          y - r * 0.2);
                           cairo_close_path(cr);
                       });
        DrawHeart(c_, x, y - r * 0.05, r * 0.42, LEAF);
        break;
    case Held::STAFF:
    case Held::ORB:
    case Held::LAMP:
        // One shaft and ball serve three kinds. Only ORB changes the ball's colour, so STAFF and
        // LAMP look the same here.
        KeeperOutlined(c_, line, wood,
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, x - r * 0.1, y - r * 1.6, r * 0.2, r * 2.4, r * 0.1); });
        // The ball reaches down to y - 1.35 r, past the shaft's top at y - 1.6 r, and so hides
        // that end.
        KeeperOutlined(c_, line, look_.held == Held::ORB ? Hex(0xa8c8ff) : GOLD,
                       [&](cairo_t* cr) { Canvas::Ellipse(cr, x, y - r * 1.8, r * 0.45, r * 0.45); });
        // A translucent glint without an outline, set up and to the left like the one on the
        // figure's head.
        c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, x - r * 0.15, y - r * 1.95, r * 0.14, r * 0.1); },
                Hex(0xffffff, 0.8));
        break;
    case Held::BELL:
        // The curve draws the dome and closing the path adds the straight rim at y + 0.5 r. The
        // dome peaks at y - 0.7 r, well under its control points at y - 1.1 r.
        KeeperOutlined(c_, line, GOLD,
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, x - r * 0.8, y + r * 0.5);
                           cairo_curve_to(cr, x - r * 0.7, y - r * 1.1, x + r * 0.7, y - r * 1.1, x + r * 0.8,
                                          y + r * 0.5);
                           cairo_close_path(cr);
                       });
        // The clapper follows the dome so that its top overlaps the rim and the rest hangs below
        // it.
        KeeperOutlined(c_, line, Hex(0xb07a10),
                       [&](cairo_t* cr) { Canvas::Ellipse(cr, x, y + r * 0.6, r * 0.2, r * 0.2); });
        break;
    case Held::DRUM:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, x - r, y - r * 0.5, r * 2, r * 1.2, r * 0.3); });
        // The skin is centred on the body's top edge and has the same half width r, which turns
        // the flat rectangle into a cylinder seen from above.
        KeeperOutlined(c_, line, CREAM,
                       [&](cairo_t* cr) { Canvas::Ellipse(cr, x, y - r * 0.5, r, r * 0.3); });
        break;
    case Held::ANCHOR:
        // Like the bow, an anchor is made of open lines, so it is stroked twice by hand inside its
        // own save and restore.
        cairo_save(c_.Cr());
        cairo_set_line_cap(c_.Cr(), CAIRO_LINE_CAP_ROUND);
        cairo_new_path(c_.Cr());
        cairo_move_to(c_.Cr(), x, y - r * 1.2);
        cairo_line_to(c_.Cr(), x, y + r * 0.9);
        cairo_move_to(c_.Cr(), x - r * 0.5, y - r * 0.7);
        cairo_line_to(c_.Cr(), x + r * 0.5, y - r * 0.7);
        // Starts the arms apart from the crossbar; without it cairo would join the bar's right end
        // to the start of the arc.
        cairo_new_sub_path(c_.Cr());
        // Goes from 171 down to 9 degrees through 90, which points down because y grows downward,
        // so the arms hang below. Plain cairo_arc with the same angles would go over the top. The
        // lowest point, y + 0.95 r, about meets the shaft's end at y + 0.9 r.
        cairo_arc_negative(c_.Cr(), x, y + r * 0.1, r * 0.85, M_PI * 0.95, M_PI * 0.05);
        cairo_set_line_width(c_.Cr(), line * 4);
        c_.SetColor(INK);
        cairo_stroke_preserve(c_.Cr());
        cairo_set_line_width(c_.Cr(), line * 2);
        c_.SetColor(Hex(0x9aa8b8));
        cairo_stroke(c_.Cr());
        cairo_restore(c_.Cr());
        break;
    case Held::SPARK:
        DrawStar(c_, x, y - r * 0.4, r * 0.8, Hex(0xfff07a), 4);
        break;
    }
}

// Draws in units of w around the head's top t: t minus something is above the head, t plus
// something overlaps it. The head must therefore be drawn first, so that brims and bands cover its
// upper part. DrawKeeper passes 22 for headTop_ at s_ = 100, where w is 30. As with the held
// objects, a new Hat value needs its own case to appear.
void DrawKeeperHat(const Canvas& c_, double s_, const KeeperLook& look_, double headTop_)
{
    const double cx = s_ * 0.5, line = s_ * 0.02, w = s_ * 0.3;
    const Rgba accent = Hex(look_.accent);
    const double t = headTop_;
    switch (look_.hat)
    {
    case Hat::HELMET:
    case Hat::ANCHOR_HELM:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           // From pi to 2 pi the arc passes over the top, as y grows downward;
                           // closing it adds the flat lower edge. At s_ = 100 with t = 22, the
                           // centre is at 37, the radius 27 and the peak at 10.
                           cairo_arc(cr, cx, t + w * 0.5, w * 0.9, M_PI, 2 * M_PI);
                           cairo_close_path(cr);
                       });
        // The band spans t + 0.4 w to t + 0.6 w and so covers the dome's flat edge at t + 0.5 w,
        // standing out 0.1 w beyond it on each side.
        KeeperOutlined(c_, line, Mix(accent, INK, 0.25),
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, cx - w * 1.0, t + w * 0.4, w * 2.0, w * 0.2, w * 0.1); });
        // The crest ends at t - 0.1 w, below the dome's peak at t - 0.4 w, so it has to come after
        // the dome and looks fixed to its front.
        if (look_.hat == Hat::ANCHOR_HELM)
            KeeperOutlined(c_, line, CORAL,
                           [&](cairo_t* cr) {
                               Canvas::RoundedRect(cr, cx - w * 0.1, t - w * 0.7, w * 0.2, w * 0.6, w * 0.1);
                           });
        break;
    case Hat::SHELL:
        // Five ribs fan out from one point at t + 0.5 w. The abs term lowers the outer ones: their
        // tops lie at t - 0.25 w for i = 0, t - 0.1 w for 1 and t + 0.05 w for 2. Each is 0.44 w
        // wide at a spacing of 0.42 w, so neighbours overlap slightly and leave no gaps. Negative
        // odd i gives -1 from the remainder, which the test against 0 still treats as odd.
        for (int i = -2; i <= 2; ++i)
            KeeperOutlined(
                c_, line, i % 2 == 0 ? accent : Mix(accent, CREAM, 0.4),
                [&](cairo_t* cr)
                {
                    cairo_move_to(cr, cx, t + w * 0.5);
                    cairo_line_to(cr, cx + i * w * 0.42 - w * 0.22, t - w * 0.25 + std::abs(i) * w * 0.15);
                    cairo_line_to(cr, cx + i * w * 0.42 + w * 0.22, t - w * 0.25 + std::abs(i) * w * 0.15);
                    cairo_close_path(cr);
                });
        break;
    case Hat::FEATHER_CAP:
    case Hat::BANDANA:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           // Slightly less than a half circle, from 189 to 351 degrees, so the
                           // closing edge sits at about t + 0.31 w, above the arc's centre.
                           cairo_arc(cr, cx, t + w * 0.45, w * 0.9, M_PI * 1.05, M_PI * 1.95);
                           cairo_close_path(cr);
                       });
        // The shared cap is told apart by one addition: a feather on the right for FEATHER_CAP, a
        // knotted tail on the left for BANDANA.
        if (look_.hat == Hat::FEATHER_CAP)
            KeeperOutlined(c_, line, CREAM,
                           [&](cairo_t* cr)
                           {
                               cairo_move_to(cr, cx + w * 0.5, t + w * 0.1);
                               cairo_curve_to(cr, cx + w * 1.2, t - w * 0.9, cx + w * 1.6, t - w * 0.6,
                                              cx + w * 1.5, t - w * 0.3);
                               cairo_curve_to(cr, cx + w * 1.2, t - w * 0.1, cx + w * 0.9, t + w * 0.1,
                                              cx + w * 0.5, t + w * 0.1);
                               cairo_close_path(cr);
                           });
        else
            KeeperOutlined(c_, line, accent,
                           [&](cairo_t* cr)
                           {
                               cairo_move_to(cr, cx - w * 0.8, t + w * 0.2);
                               cairo_line_to(cr, cx - w * 1.4, t + w * 0.7);
                               cairo_line_to(cr, cx - w * 1.0, t + w * 0.75);
                               cairo_close_path(cr);
                           });
        break;
    case Hat::KELP_HOOD:
        // Three fronds whose bases are 0.5 w wide and 0.5 w apart, so they meet edge to edge from
        // cx - 0.75 w to cx + 0.75 w. The mix factor goes 0, 0.3, 0.6 from left to right.
        for (int i = -1; i <= 1; ++i)
            KeeperOutlined(c_, line, Mix(accent, LEAF, 0.3 * (i + 1)),
                           [&](cairo_t* cr)
                           {
                               cairo_move_to(cr, cx + i * w * 0.5 - w * 0.25, t + w * 0.25);
                               cairo_curve_to(cr, cx + i * w * 0.7, t - w * 0.6, cx + i * w * 0.4,
                                              t - w * 0.9, cx + i * w * 0.5 + w * 0.1, t - w * 1.0);
                               cairo_curve_to(cr, cx + i * w * 0.5 + w * 0.3, t - w * 0.4,
                                              cx + i * w * 0.5 + w * 0.3, t, cx + i * w * 0.5 + w * 0.25,
                                              t + w * 0.25);
                               cairo_close_path(cr);
                           });
        break;
    case Hat::LANTERN:
    case Hat::BEACON:
        // Body, light and roof stack upward and overlap, so their order matters: the light covers
        // the body's top edge and the roof covers the light's top.
        KeeperOutlined(c_, line, look_.hat == Hat::BEACON ? CREAM : accent,
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, cx - w * 0.45, t - w * 0.55, w * 0.9, w * 0.9, w * 0.15); });
        // The stripe has the body's exact width, so the two must change together.
        if (look_.hat == Hat::BEACON)
            KeeperOutlined(c_, line, accent,
                           [&](cairo_t* cr)
                           { cairo_rectangle(cr, cx - w * 0.45, t - w * 0.2, w * 0.9, w * 0.22); });
        KeeperOutlined(c_, line, Hex(0xfff2a0),
                       [&](cairo_t* cr) { Canvas::Ellipse(cr, cx, t - w * 0.72, w * 0.28, w * 0.28); });
        KeeperOutlined(c_, line, Mix(accent, INK, 0.3),
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, cx - w * 0.55, t - w * 0.9);
                           cairo_line_to(cr, cx, t - w * 1.35);
                           cairo_line_to(cr, cx + w * 0.55, t - w * 0.9);
                           cairo_close_path(cr);
                       });
        break;
    case Hat::CREST:
        // Each ellipse moves 0.3 w right and 0.15 w up and lies over the one before, giving a
        // crest that rises to the right.
        for (int i = 0; i < 3; ++i)
            KeeperOutlined(c_, line, Mix(accent, CREAM, i * 0.3),
                           [&](cairo_t* cr) {
                               Canvas::Ellipse(cr, cx - w * 0.3 + i * w * 0.3, t - w * 0.1 - i * w * 0.15,
                                               w * 0.35, w * 0.3);
                           });
        break;
    case Hat::POINTY_HOOD:
    case Hat::WIZARD:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, cx - w * 1.0, t + w * 0.5);
                           // The sign flips only the tip: POINTY_HOOD bends to cx - 0.6 w, WIZARD
                           // to cx + 0.6 w. Both curves must meet there, and the second starts
                           // wherever the first ended.
                           cairo_curve_to(cr, cx - w * 0.5, t - w * 0.3, cx - w * 0.1, t - w * 1.2,
                                          cx - w * 0.6 * (look_.hat == Hat::WIZARD ? -1 : 1), t - w * 1.5);
                           cairo_curve_to(cr, cx + w * 0.3, t - w * 0.8, cx + w * 0.6, t - w * 0.3,
                                          cx + w * 1.0, t + w * 0.5);
                           cairo_close_path(cr);
                       });
        if (look_.hat == Hat::WIZARD)
        {
            // The brim comes after the cone to hide its straight base at t + 0.5 w.
            KeeperOutlined(c_, line, Mix(accent, INK, 0.3),
                           [&](cairo_t* cr) { Canvas::Ellipse(cr, cx, t + w * 0.45, w * 1.25, w * 0.22); });
            DrawStar(c_, cx + w * 0.05, t - w * 0.35, w * 0.28, GOLD);
        }
        break;
    case Hat::BELL:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           cairo_arc(cr, cx, t + w * 0.5, w * 0.85, M_PI, 2 * M_PI);
                           cairo_close_path(cr);
                       });
        // Stepping by 2 visits only -1 and 1, which mirrors one small bell to both sides of the
        // dome.
        for (int side = -1; side <= 1; side += 2)
            KeeperOutlined(c_, line, GOLD,
                           [&](cairo_t* cr)
                           { Canvas::Ellipse(cr, cx + side * w * 0.8, t + w * 0.0, w * 0.2, w * 0.2); });
        break;
    case Hat::TIARA:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           // The points mirror around cx, with the middle peak at t - 0.6 w above
                           // the side peaks at t - 0.35 w. Move them in pairs to keep the tiara
                           // even.
                           cairo_move_to(cr, cx - w * 0.7, t + w * 0.35);
                           cairo_line_to(cr, cx - w * 0.6, t - w * 0.35);
                           cairo_line_to(cr, cx - w * 0.3, t + w * 0.05);
                           cairo_line_to(cr, cx, t - w * 0.6);
                           cairo_line_to(cr, cx + w * 0.3, t + w * 0.05);
                           cairo_line_to(cr, cx + w * 0.6, t - w * 0.35);
                           cairo_line_to(cr, cx + w * 0.7, t + w * 0.35);
                           cairo_close_path(cr);
                       });
        break;
    case Hat::CAPTAIN:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       { Canvas::RoundedRect(cr, cx - w * 0.75, t - w * 0.55, w * 1.5, w * 0.9, w * 0.25); });
        // The brim is centred on the cap's lower edge at t + 0.35 w and hides it.
        KeeperOutlined(c_, line, INKBLUE,
                       [&](cairo_t* cr) { Canvas::Ellipse(cr, cx, t + w * 0.35, w * 1.05, w * 0.18); });
        DrawStar(c_, cx, t - w * 0.12, w * 0.25, GOLD);
        break;
    case Hat::ANTENNAE:
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_t* cr = c_.Cr();
            // The stalk is an open stroke with its own state; restoring before the ball is drawn
            // keeps this line width local.
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * w * 0.25, t + w * 0.3);
            cairo_curve_to(cr, cx + side * w * 0.3, t - w * 0.4, cx + side * w * 0.7, t - w * 0.6,
                           cx + side * w * 0.8, t - w * 0.8);
            cairo_set_line_width(cr, line * 1.6);
            c_.SetColor(INK);
            cairo_stroke(cr);
            cairo_restore(cr);
            // The ball's centre is 0.05 w above the stalk's end, so it covers that end and must
            // follow it.
            KeeperOutlined(c_, line, Hex(0xfff07a),
                           [&](cairo_t* p)
                           { Canvas::Ellipse(p, cx + side * w * 0.8, t - w * 0.85, w * 0.2, w * 0.2); });
        }
        break;
    case Hat::CLOUD:
        KeeperOutlined(c_, line, accent,
                       [&](cairo_t* cr)
                       {
                           // Each circle starts its own sub-path, or cairo would link them with
                           // straight lines. All three turn the same way, so under cairo's default
                           // winding rule the overlaps stay filled.
                           cairo_new_sub_path(cr);
                           cairo_arc(cr, cx - w * 0.45, t, w * 0.38, 0, 2 * M_PI);
                           cairo_new_sub_path(cr);
                           cairo_arc(cr, cx + w * 0.45, t, w * 0.38, 0, 2 * M_PI);
                           cairo_new_sub_path(cr);
                           cairo_arc(cr, cx, t - w * 0.25, w * 0.5, 0, 2 * M_PI);
                       });
        // The bolt comes after the cloud and reaches down to t + 0.5 w, over the upper part of the
        // head.
        KeeperOutlined(c_, line, GOLD,
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, cx + w * 0.1, t - w * 0.3);
                           cairo_line_to(cr, cx - w * 0.2, t + w * 0.15);
                           cairo_line_to(cr, cx + w * 0.05, t + w * 0.15);
                           cairo_line_to(cr, cx - w * 0.1, t + w * 0.5);
                           cairo_line_to(cr, cx + w * 0.3, t + w * 0.0);
                           cairo_line_to(cr, cx + w * 0.05, t);
                           cairo_close_path(cr);
                       });
        break;
    }
}

} // namespace artgen
