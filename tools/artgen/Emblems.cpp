/*
 * Draws the small symbols of the game's pictures: job badges, currency, gear, stars, cards and
 * gifts. Each symbol is placed by a centre and a nominal radius, and its parts are fractions of
 * that radius, so it scales as a whole. Shapes are layered from back to front through the canvas:
 * an inked base first, then shading, details and highlights. Outline widths also follow the radius
 * but have a lower limit, so small symbols keep a visible edge. The star path is shared by the
 * coin and the star, and the star in turn decorates the card back.
 */
#include "Emblems.h"

#include <cmath>

namespace artgen
{

using namespace palette;

// Walks around the centre through points_ * 2 corners, switching between the two radii. Angles
// start at -90 degrees, which is straight up because y grows downwards. Five points give ten
// corners 36 degrees apart. It only appends a closed outline to the current path; the caller
// paints it.
void DrawStarPath(cairo_t* cr_, double cx_, double cy_, double outer_, double inner_, int points_)
{
    for (int i = 0; i < points_ * 2; ++i)
    {
        const double r = i % 2 == 0 ? outer_ : inner_;
        const double a = -M_PI / 2 + i * M_PI / points_;
        if (i == 0)
            cairo_move_to(cr_, cx_ + r * std::cos(a), cy_ + r * std::sin(a));
        else
            cairo_line_to(cr_, cx_ + r * std::cos(a), cy_ + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

void DrawJobEmblem(const Canvas& c_, double cx_, double cy_, double r_, Job job_)
{
    // The limit takes over below a radius of 12.5: radius 10 would give 1.2 and gets 1.5, while
    // radius 20 gives 2.4.
    const double line = std::max(1.5, r_ * 0.12);
    const Rgba disc = job_ == Job::DEALER ? CORAL : job_ == Job::HEALER ? LEAF : GOLD;
    c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_, r_ * 0.92, r_ * 0.92); }, disc, INK,
                    line);
    // The darker ellipse sits low and the plain one after it sits higher, leaving a shaded
    // crescent at the bottom. The dark one ends at 0.82 of the radius below the centre, the light
    // one at 0.60. Swapping the two would hide part of the light one instead.
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_ + r_ * 0.12, r_ * 0.78, r_ * 0.7); },
            Mix(disc, INK, 0.18));
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_ - r_ * 0.08, r_ * 0.74, r_ * 0.68); }, disc);
    // Glyph unit: the shapes below reach at most 1.15 of it up or down, which is 0.575 of the
    // radius, so they stay inside the disc.
    const double s = r_ * 0.5;
    switch (job_)
    {
    case Job::DEALER:
        // Blade, guard and grip are three overlapping outlines in one path. They all run
        // clockwise, so cairo's default winding rule fills the overlaps; a part drawn the other
        // way round would cut holes there. They are stroked together after the fill, so the lines
        // stay visible where the parts cross.
        c_.FillOutlined(
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, cx_, cy_ - s * 1.15);
                cairo_line_to(cr, cx_ + s * 0.32, cy_ + s * 0.35);
                cairo_line_to(cr, cx_, cy_ + s * 0.55);
                cairo_line_to(cr, cx_ - s * 0.32, cy_ + s * 0.35);
                cairo_close_path(cr);
                Canvas::RoundedRect(cr, cx_ - s * 0.7, cy_ + s * 0.45, s * 1.4, s * 0.26, s * 0.1);
                Canvas::RoundedRect(cr, cx_ - s * 0.14, cy_ + s * 0.6, s * 0.28, s * 0.5, s * 0.1);
            },
            CREAM, INK, line * 0.7);
        break;
    case Job::HEALER:
        c_.FillOutlined(
            [&](cairo_t* cr)
            {
                // A plus sign from two measures: a is half the thickness of an arm, b is half the
                // full length. The twelve corners run clockwise from the top left of the upper
                // arm.
                const double a = s * 0.3, b = s * 0.95;
                cairo_move_to(cr, cx_ - a, cy_ - b);
                cairo_line_to(cr, cx_ + a, cy_ - b);
                cairo_line_to(cr, cx_ + a, cy_ - a);
                cairo_line_to(cr, cx_ + b, cy_ - a);
                cairo_line_to(cr, cx_ + b, cy_ + a);
                cairo_line_to(cr, cx_ + a, cy_ + a);
                cairo_line_to(cr, cx_ + a, cy_ + b);
                cairo_line_to(cr, cx_ - a, cy_ + b);
                cairo_line_to(cr, cx_ - a, cy_ + a);
                cairo_line_to(cr, cx_ - b, cy_ + a);
                cairo_line_to(cr, cx_ - b, cy_ - a);
                cairo_line_to(cr, cx_ - a, cy_ - a);
                cairo_close_path(cr);
            },
            CREAM, INK, line * 0.7);
        break;
    case Job::BUFFER:
        // Two chevrons pointing up, the lower one first. Their centres are 0.75 s apart and each
        // is 0.35 s thick, which leaves an even gap of 0.4 s between them, as their edges are
        // parallel.
        for (int i = 0; i < 2; ++i)
        {
            const double y = cy_ + s * (0.55 - i * 0.75);
            c_.FillOutlined(
                [&](cairo_t* cr)
                {
                    cairo_move_to(cr, cx_ - s * 0.9, y + s * 0.25);
                    cairo_line_to(cr, cx_, y - s * 0.55);
                    cairo_line_to(cr, cx_ + s * 0.9, y + s * 0.25);
                    cairo_line_to(cr, cx_ + s * 0.9, y + s * 0.6);
                    cairo_line_to(cr, cx_, y - s * 0.2);
                    cairo_line_to(cr, cx_ - s * 0.9, y + s * 0.6);
                    cairo_close_path(cr);
                },
                CREAM, INK, line * 0.7);
        }
        break;
    }
}

void DrawCoin(const Canvas& c_, double cx_, double cy_, double r_)
{
    const double line = std::max(1.5, r_ * 0.12);
    c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_, r_ * 0.9, r_ * 0.9); }, Hex(0xd08a1e),
                    INK, line);
    // The face is shifted up and to the left, so the dark rim shows wider on the opposite side:
    // 0.24 of the radius at the right against 0.12 at the left, before the outline is counted.
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_ - r_ * 0.06, cy_ - r_ * 0.06, r_ * 0.72, r_ * 0.72); },
            GOLD);
    c_.FillOutlined([&](cairo_t* cr)
                    { DrawStarPath(cr, cx_ - r_ * 0.04, cy_ - r_ * 0.04, r_ * 0.42, r_ * 0.2, 5); },
                    Hex(0xffe08a), Hex(0xb06e10), line * 0.5);
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_ - r_ * 0.42, cy_ - r_ * 0.42, r_ * 0.12, r_ * 0.08); },
            Hex(0xffffff, 0.8));
}

void DrawGem(const Canvas& c_, double cx_, double cy_, double r_)
{
    const double line = std::max(1.5, r_ * 0.12);
    auto outline = [&](cairo_t* cr)
    {
        cairo_move_to(cr, cx_ - r_ * 0.85, cy_ - r_ * 0.3);
        cairo_line_to(cr, cx_ - r_ * 0.45, cy_ - r_ * 0.75);
        cairo_line_to(cr, cx_ + r_ * 0.45, cy_ - r_ * 0.75);
        cairo_line_to(cr, cx_ + r_ * 0.85, cy_ - r_ * 0.3);
        cairo_line_to(cr, cx_, cy_ + r_ * 0.85);
        cairo_close_path(cr);
    };
    c_.FillOutlined(outline, Hex(0x38c6e0), INK, line);
    // The part below the widest line is darkened, leaving the upper band in the base colour as the
    // lit top of the stone.
    c_.Fill(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, cx_ - r_ * 0.85, cy_ - r_ * 0.3);
            cairo_line_to(cr, cx_ + r_ * 0.85, cy_ - r_ * 0.3);
            cairo_line_to(cr, cx_, cy_ + r_ * 0.85);
            cairo_close_path(cr);
        },
        Hex(0x1f8fbf));
    // The bright middle facet stops at 0.75 of the radius, short of the tip at 0.85, so some of
    // the darker colour remains beneath it.
    c_.Fill(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, cx_ - r_ * 0.3, cy_ - r_ * 0.3);
            cairo_line_to(cr, cx_ + r_ * 0.3, cy_ - r_ * 0.3);
            cairo_line_to(cr, cx_, cy_ + r_ * 0.75);
            cairo_close_path(cr);
        },
        Hex(0x6fe2f2));
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_ - r_ * 0.38, cy_ - r_ * 0.5, r_ * 0.14, r_ * 0.08); },
            Hex(0xffffff, 0.85));
}

void DrawHeart(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    auto path = [&](cairo_t* cr)
    {
        // Starts at the bottom tip, curves up the left side to the notch and returns down the
        // right. The right curve uses the left one's control points mirrored and in reverse order;
        // change both together to keep the heart symmetric.
        cairo_move_to(cr, cx_, cy_ + r_ * 0.8);
        cairo_curve_to(cr, cx_ - r_ * 1.1, cy_ + r_ * 0.05, cx_ - r_ * 0.9, cy_ - r_ * 0.95, cx_,
                       cy_ - r_ * 0.4);
        cairo_curve_to(cr, cx_ + r_ * 0.9, cy_ - r_ * 0.95, cx_ + r_ * 1.1, cy_ + r_ * 0.05, cx_,
                       cy_ + r_ * 0.8);
        cairo_close_path(cr);
    };
    c_.FillOutlined(path, fill_, INK, std::max(1.5, r_ * 0.12));
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_ - r_ * 0.4, cy_ - r_ * 0.35, r_ * 0.18, r_ * 0.12); },
            Hex(0xffffff, 0.7));
}

void DrawSword(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& blade_)
{
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    // The sword is built upright around the origin and then turned 45 degrees, which puts its tip
    // at the upper right. Moving comes before turning so that it pivots on its own centre. The
    // path functions below therefore leave out cx_ and cy_.
    cairo_translate(cr, cx_, cy_);
    cairo_rotate(cr, M_PI / 4);
    c_.FillOutlined(
        [&](cairo_t* p)
        {
            cairo_move_to(p, 0, -r_ * 0.95);
            cairo_line_to(p, r_ * 0.18, -r_ * 0.7);
            cairo_line_to(p, r_ * 0.18, r_ * 0.35);
            cairo_line_to(p, -r_ * 0.18, r_ * 0.35);
            cairo_line_to(p, -r_ * 0.18, -r_ * 0.7);
            cairo_close_path(p);
        },
        blade_, INK, std::max(1.5, r_ * 0.1));
    // Guard and grip come after the blade so that each covers the end of the part before it: the
    // blade runs to 0.35 of the radius and the guard begins at 0.32.
    c_.FillOutlined([&](cairo_t* p)
                    { Canvas::RoundedRect(p, -r_ * 0.5, r_ * 0.32, r_, r_ * 0.18, r_ * 0.08); },
                    Hex(0x8a5a3c), INK, std::max(1.5, r_ * 0.1));
    c_.FillOutlined([&](cairo_t* p)
                    { Canvas::RoundedRect(p, -r_ * 0.12, r_ * 0.48, r_ * 0.24, r_ * 0.42, r_ * 0.08); },
                    Hex(0x5a3a2c), INK, std::max(1.5, r_ * 0.1));
    cairo_restore(cr);
}

void DrawStar(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_, int points_)
{
    c_.FillOutlined([&](cairo_t* cr)
                    { DrawStarPath(cr, cx_, cy_ + r_ * 0.05, r_ * 0.95, r_ * 0.45, points_); },
                    fill_, INK, std::max(1.5, r_ * 0.11));
    // The highlight is a smaller star without the downward shift of the outer one and slightly to
    // the left, so the light seems to come from the upper left.
    c_.Fill([&](cairo_t* cr) { DrawStarPath(cr, cx_ - r_ * 0.04, cy_, r_ * 0.5, r_ * 0.24, points_); },
            Mix(fill_, Hex(0xffffff), 0.45));
}

void DrawWing(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            // One curve sweeps from the upper right over the top to the tip at the lower left. Two
            // shorter curves return along the underside and meet in a point that suggests
            // feathers. The last one must end at the starting point to close without a straight
            // edge.
            cairo_move_to(cr, cx_ + r_ * 0.7, cy_ - r_ * 0.6);
            cairo_curve_to(cr, cx_ - r_ * 0.2, cy_ - r_ * 0.9, cx_ - r_ * 0.95, cy_ - r_ * 0.2,
                           cx_ - r_ * 0.85, cy_ + r_ * 0.7);
            cairo_curve_to(cr, cx_ - r_ * 0.4, cy_ + r_ * 0.3, cx_ - r_ * 0.1, cy_ + r_ * 0.5, cx_ + r_ * 0.1,
                           cy_ + r_ * 0.2);
            cairo_curve_to(cr, cx_ + r_ * 0.3, cy_ + r_ * 0.35, cx_ + r_ * 0.6, cy_ + r_ * 0.2,
                           cx_ + r_ * 0.7, cy_ - r_ * 0.6);
            cairo_close_path(cr);
        },
        fill_, INK, std::max(1.5, r_ * 0.1));
}

void DrawBoot(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            cairo_move_to(cr, cx_ - r_ * 0.45, cy_ - r_ * 0.85);
            cairo_line_to(cr, cx_ + r_ * 0.15, cy_ - r_ * 0.85);
            cairo_line_to(cr, cx_ + r_ * 0.15, cy_ + r_ * 0.15);
            cairo_curve_to(cr, cx_ + r_ * 0.9, cy_ + r_ * 0.2, cx_ + r_ * 0.9, cy_ + r_ * 0.75,
                           cx_ + r_ * 0.6, cy_ + r_ * 0.75);
            cairo_line_to(cr, cx_ - r_ * 0.45, cy_ + r_ * 0.75);
            cairo_close_path(cr);
        },
        fill_, INK, std::max(1.5, r_ * 0.1));
    // The sole is laid over the finished boot without an outline of its own. Its left and bottom
    // sides match the boot's, at 0.45 and 0.75 of the radius, so changes to the boot's shape need
    // the same change here.
    c_.Fill([&](cairo_t* cr)
            { Canvas::RoundedRect(cr, cx_ - r_ * 0.45, cy_ + r_ * 0.45, r_ * 1.2, r_ * 0.3, r_ * 0.1); },
            Mix(fill_, INK, 0.3));
}

void DrawCardBack(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    const double w = r_ * 1.25, h = r_ * 1.7;
    c_.FillOutlined([&](cairo_t* cr) { Canvas::RoundedRect(cr, cx_ - w / 2, cy_ - h / 2, w, h, r_ * 0.18); },
                    fill_, INK, std::max(1.5, r_ * 0.1));
    // The lighter panel is inset by 0.14 of the radius on every side, which is why its width and
    // height shrink by 0.28. What stays uncovered forms the card's border.
    c_.Fill(
        [&](cairo_t* cr)
        {
            Canvas::RoundedRect(cr, cx_ - w / 2 + r_ * 0.14, cy_ - h / 2 + r_ * 0.14, w - r_ * 0.28,
                                h - r_ * 0.28, r_ * 0.1);
        },
        Mix(fill_, Hex(0xffffff), 0.35));
    DrawStar(c_, cx_, cy_, r_ * 0.42, GOLD);
}

void DrawPiece(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    // A jigsaw piece: the card shards a player collects to level a group.
    const double s = r_ * 0.62;
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            // The outline runs clockwise from the top left, with half-circle tabs on the top and
            // right edges and a plain bottom edge.
            cairo_move_to(cr, cx_ - s, cy_ - s);
            cairo_line_to(cr, cx_ - s * 0.3, cy_ - s);
            cairo_arc(cr, cx_, cy_ - s, s * 0.32, M_PI, 2 * M_PI);
            cairo_line_to(cr, cx_ + s, cy_ - s);
            cairo_line_to(cr, cx_ + s, cy_ - s * 0.3);
            cairo_arc(cr, cx_ + s, cy_, s * 0.32, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, cx_ + s, cy_ + s);
            cairo_line_to(cr, cx_ - s, cy_ + s);
            cairo_line_to(cr, cx_ - s, cy_ + s * 0.3);
            // The left edge is walked upwards, and the negative arc passes through angle 0, which
            // bends it into the piece as a socket. A plain arc between these angles would bulge
            // outwards and make a third tab.
            cairo_arc_negative(cr, cx_ - s, cy_, s * 0.32, M_PI / 2, -M_PI / 2);
            cairo_close_path(cr);
        },
        fill_, INK, std::max(1.5, r_ * 0.1));
    c_.Fill([&](cairo_t* cr)
            { Canvas::RoundedRect(cr, cx_ - s * 0.75, cy_ - s * 0.75, s * 0.7, s * 0.3, s * 0.15); },
            Hex(0xffffff, 0.55));
}

void DrawGiftBox(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& box_, const Rgba& ribbon_)
{
    const double line = std::max(1.5, r_ * 0.1);
    c_.FillOutlined(
        [&](cairo_t* cr)
        { Canvas::RoundedRect(cr, cx_ - r_ * 0.75, cy_ - r_ * 0.2, r_ * 1.5, r_ * 0.95, r_ * 0.1); },
        Mix(box_, INK, 0.15), INK, line);
    // The lid is wider than the box and overlaps its top edge by 0.06 of the radius, hiding the
    // seam. It has to follow the box and precede the ribbon, which runs over both from the lid's
    // top to the box's bottom.
    c_.FillOutlined(
        [&](cairo_t* cr)
        { Canvas::RoundedRect(cr, cx_ - r_ * 0.88, cy_ - r_ * 0.5, r_ * 1.76, r_ * 0.36, r_ * 0.1); },
        box_, INK, line);
    c_.FillOutlined([&](cairo_t* cr)
                    { cairo_rectangle(cr, cx_ - r_ * 0.14, cy_ - r_ * 0.5, r_ * 0.28, r_ * 1.25); },
                    ribbon_, INK, line * 0.7);
    // One loop of the bow on each side, for side -1 and 1. Offset and horizontal radius are both
    // 0.3 of the radius, so the loops touch exactly at the middle.
    for (int side = -1; side <= 1; side += 2)
        c_.FillOutlined([&](cairo_t* cr)
                        { Canvas::Ellipse(cr, cx_ + side * r_ * 0.3, cy_ - r_ * 0.68, r_ * 0.3, r_ * 0.17); },
                        ribbon_, INK, line * 0.7);
}

void DrawCash(const Canvas& c_, double cx_, double cy_, double r_)
{
    const double line = std::max(1.5, r_ * 0.1);
    // A banknote 1.8 radii wide and one radius high; the round medallion and the upright bar are
    // stacked on its centre.
    c_.FillOutlined([&](cairo_t* cr)
                    { Canvas::RoundedRect(cr, cx_ - r_ * 0.9, cy_ - r_ * 0.5, r_ * 1.8, r_, r_ * 0.14); },
                    Hex(0x7ccf7a), INK, line);
    c_.FillOutlined([&](cairo_t* cr) { Canvas::Ellipse(cr, cx_, cy_, r_ * 0.28, r_ * 0.28); }, Hex(0xc8f0b4),
                    INK, line * 0.6);
    c_.Fill([&](cairo_t* cr)
            { Canvas::RoundedRect(cr, cx_ - r_ * 0.05, cy_ - r_ * 0.2, r_ * 0.1, r_ * 0.4, r_ * 0.04); },
            Hex(0x3d8a44));
}

void DrawArrowHead(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_)
{
    c_.FillOutlined(
        [&](cairo_t* cr)
        {
            // The head points right, with its tip at the full radius and a notch cut into the
            // back. There is no direction parameter, so another direction needs a rotated context.
            cairo_move_to(cr, cx_ + r_, cy_);
            cairo_line_to(cr, cx_ - r_ * 0.6, cy_ - r_ * 0.85);
            cairo_line_to(cr, cx_ - r_ * 0.25, cy_);
            cairo_line_to(cr, cx_ - r_ * 0.6, cy_ + r_ * 0.85);
            cairo_close_path(cr);
        },
        fill_, INK, std::max(1.5, r_ * 0.12));
}

} // namespace artgen
