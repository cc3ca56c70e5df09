/*
 * Draws single props as cairo paths on a Canvas. Solid shapes often pass through Shaded and thin
 * ones through InkedStroke; a GroundShadow, where one is drawn, goes down first so that the prop
 * covers it. A shape is a callable that adds its path to the context, and the helpers call it more
 * than once, so it must give the same path each time. Later calls paint over earlier ones. The
 * context is shared, so transforms and clips sit between cairo_save and cairo_restore.
 */
#include "Scenery.h"

#include "Emblems.h"

#include <cmath>

namespace artgen
{
namespace
{

using namespace palette;
using Path = std::function<void(cairo_t*)>;

// A shape in two tones: its shade, the light side laid over it shifted up and left, then the outline.
void Shaded(const Canvas& c_, const Path& path_, const Rgba& light_, const Rgba& shade_, double dx_,
            double dy_, double outline_)
{
    cairo_t* cr = c_.Cr();
    c_.Fill(path_, shade_);
    cairo_save(cr);
    cairo_new_path(cr);
    path_(cr);
    cairo_clip(cr);
    // The clip was fixed before this shift, so only the light copy moves and nothing spills over
    // the edge. Positive values move it left and up: driftwood passes 0 and r * 0.7, which leaves
    // a dark band along the trunk's underside.
    cairo_translate(cr, -dx_, -dy_);
    c_.Fill(path_, light_);
    cairo_restore(cr);
    // The outline comes after the restore: under the clip the outer half of its stroke would be
    // cut off, and under the shift it would miss the edge.
    cairo_save(cr);
    cairo_new_path(cr);
    path_(cr);
    c_.SetColor(INK);
    cairo_set_line_width(cr, outline_);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void GroundShadow(const Canvas& c_, double x_, double y_, double rx_)
{
    c_.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, x_, y_, rx_, rx_ * 0.22); }, Hex(0x2b2140, 0.18));
}

// A stroke with the game's outline: a wide ink line under a narrower coloured one.
void InkedStroke(const Canvas& c_, const Path& path_, double width_, const Rgba& fill_)
{
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Each pass strokes the whole path, so where branches of one path meet, the colour covers the
    // ink between them. The extra 5 px leave a rim of 2.5 px on each side.
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_new_path(cr);
        path_(cr);
        c_.SetColor(pass == 0 ? INK : fill_);
        cairo_set_line_width(cr, pass == 0 ? width_ + 5 : width_);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void DrawCloud(const Canvas& c_, double x_, double y_, double w_, const Rgba& body_, const Rgba& shade_)
{
    // Puffs on a flat base; the underside in shade.
    const double h = w_ * 0.36;
    // The base is the line y_ and the puffs rise from it. At 100 px wide h is 36, and the curve
    // stays below its highest control points, 1.3 * h up.
    auto path = [&](cairo_t* cr)
    {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x_ - w_ * 0.5, y_);
        cairo_curve_to(cr, x_ - w_ * 0.62, y_ - h * 0.5, x_ - w_ * 0.36, y_ - h * 0.8, x_ - w_ * 0.22,
                       y_ - h * 0.6);
        cairo_curve_to(cr, x_ - w_ * 0.16, y_ - h * 1.2, x_ + w_ * 0.14, y_ - h * 1.3, x_ + w_ * 0.14,
                       y_ - h * 0.8);
        cairo_curve_to(cr, x_ + w_ * 0.26, y_ - h * 1.0, x_ + w_ * 0.5, y_ - h * 0.7, x_ + w_ * 0.42,
                       y_ - h * 0.3);
        cairo_curve_to(cr, x_ + w_ * 0.6, y_ - h * 0.2, x_ + w_ * 0.58, y_, x_ + w_ * 0.5, y_);
        cairo_close_path(cr);
    };
    c_.Fill(path, shade_);
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The body colour moves up by 0.22 * h, about 8 px at a width of 100, and leaves the shade as
    // a strip along the base.
    cairo_translate(cr, 0, -h * 0.22);
    c_.Fill(path, body_);
    cairo_restore(cr);
}

void DrawDriftwood(const Canvas& c_, double x_, double y_, double length_, double tilt_)
{
    const double r = length_ * 0.09;
    cairo_t* cr = c_.Cr();
    // Drawn before the rotation, so the shadow lies level however the trunk is tilted.
    GroundShadow(c_, x_, y_ + r * 0.6, length_ * 0.55);
    cairo_save(cr);
    cairo_translate(cr, x_, y_);
    cairo_rotate(cr, tilt_);
    // A stub of a branch, then the trunk with a cut end showing its rings.
    InkedStroke(
        c_,
        [&](cairo_t* p)
        {
            // The branch starts at -0.6 * r, inside the trunk, whose top edge is at -r; the trunk
            // is painted next and hides the joint.
            cairo_move_to(p, length_ * 0.12, -r * 0.6);
            cairo_curve_to(p, length_ * 0.18, -r * 2.0, length_ * 0.28, -r * 2.4, length_ * 0.34, -r * 2.8);
        },
        r * 0.55, Hex(0xa88058));
    Shaded(
        c_, [&](cairo_t* p) { Canvas::RoundedRect(p, -length_ * 0.5, -r, length_, r * 2, r); }, Hex(0xc9a274),
        Hex(0x94704c), 0, r * 0.7, 2.5);
    c_.SetColor(Hex(0x7a5a3c, 0.8));
    cairo_set_line_width(cr, 1.8);
    for (int i = 0; i < 3; ++i)
    {
        const double y = -r * 0.45 + i * r * 0.45, from = -length_ * (0.36 - i * 0.05);
        cairo_move_to(cr, from, y);
        cairo_curve_to(cr, from + length_ * 0.2, y - r * 0.2, from + length_ * 0.4, y + r * 0.2,
                       from + length_ * (0.55 - i * 0.06), y);
        cairo_stroke(cr);
    }
    c_.FillOutlined([&](cairo_t* p) { Canvas::Ellipse(p, length_ * 0.5 - r * 0.35, 0, r * 0.55, r * 0.95); },
                    Hex(0xe8cfa0), INK, 2.2);
    c_.SetColor(Hex(0xa88058));
    cairo_set_line_width(cr, 1.5);
    Canvas::Ellipse(cr, length_ * 0.5 - r * 0.35, 0, r * 0.25, r * 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawShell(const Canvas& c_, double x_, double y_, double r_, const Rgba& fill_)
{
    // A scallop: a scalloped fan over a small hinge, its ribs running to the hinge.
    constexpr int RIBS = 7;
    cairo_t* cr = c_.Cr();
    GroundShadow(c_, x_, y_, r_ * 0.9);
    const double hingeY = y_ - r_ * 0.1;
    auto fan = [&](cairo_t* p)
    {
        cairo_move_to(p, x_, hingeY);
        for (int i = 0; i <= RIBS; ++i)
        {
            // Angles run from 198 to 342 degrees; y grows downwards, so this is the upper side.
            // Eight points bound seven lobes.
            const double a = M_PI * (1.1 + 0.8 * i / RIBS);
            const double px = x_ + r_ * std::cos(a), py = hingeY + r_ * std::sin(a) * 0.9;
            if (i == 0)
                cairo_line_to(p, px, py);
            else
            {
                // Both control points lie at the lobe's middle angle, outside the rim, so each
                // lobe bulges out and the rim pinches in at the shared points.
                const double m = M_PI * (1.1 + 0.8 * (i - 0.5) / RIBS);
                cairo_curve_to(p, x_ + r_ * 1.14 * std::cos(m), hingeY + r_ * 1.04 * std::sin(m),
                               x_ + r_ * 1.14 * std::cos(m), hingeY + r_ * 1.04 * std::sin(m), px, py);
            }
        }
        cairo_close_path(p);
    };
    Shaded(c_, fan, fill_, Mix(fill_, CORAL, 0.45), r_ * 0.1, -r_ * 0.15, 2.2);
    c_.SetColor(Mix(fill_, INK, 0.35));
    cairo_set_line_width(cr, 1.4);
    // Ribs run to the inner rim points 1 to 6 only, since 0 and 7 end the fan's straight sides.
    // They stop at 0.85 of the way to the rim.
    for (int i = 1; i < RIBS; ++i)
    {
        const double a = M_PI * (1.1 + 0.8 * i / RIBS);
        cairo_move_to(cr, x_, hingeY);
        cairo_line_to(cr, x_ + r_ * 0.85 * std::cos(a), hingeY + r_ * 0.77 * std::sin(a));
    }
    cairo_stroke(cr);
    c_.FillOutlined([&](cairo_t* p)
                    { Canvas::RoundedRect(p, x_ - r_ * 0.3, hingeY - r_ * 0.05, r_ * 0.6, r_ * 0.25, 3); },
                    Mix(fill_, CORAL, 0.3), INK, 2);
}

void DrawStarfish(const Canvas& c_, double x_, double y_, double r_, double turn_, const Rgba& fill_)
{
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    cairo_translate(cr, x_, y_);
    cairo_scale(cr, 1, 0.7); // lying on the sand
    // cairo applies the last transform to the points first: the star turns, then is flattened.
    // With the two calls swapped, the flattening would turn with the star.
    cairo_rotate(cr, turn_);
    auto star = [&](cairo_t* p)
    {
        // Rounded arms: curves through the inner points instead of corners.
        constexpr int ARMS = 5;
        for (int i = 0; i < ARMS; ++i)
        {
            // a is the arm's direction, b and back the notches 36 degrees to either side. The
            // first arm points up at -90, between notches at -126 and -54. Each arm ends on the
            // notch where the next starts, so only the first needs a move.
            const double a = -M_PI / 2 + i * 2 * M_PI / ARMS, b = a + M_PI / ARMS, back = a - M_PI / ARMS;
            const double inner = r_ * 0.42;
            if (i == 0)
                cairo_move_to(p, inner * std::cos(back), inner * std::sin(back));
            cairo_curve_to(p, r_ * 0.9 * std::cos(a - 0.2), r_ * 0.9 * std::sin(a - 0.2),
                           r_ * 1.05 * std::cos(a), r_ * 1.05 * std::sin(a), r_ * 0.9 * std::cos(a + 0.2),
                           r_ * 0.9 * std::sin(a + 0.2));
            cairo_curve_to(p, r_ * 0.7 * std::cos(a + 0.3), r_ * 0.7 * std::sin(a + 0.3), inner * std::cos(b),
                           inner * std::sin(b), inner * std::cos(b), inner * std::sin(b));
        }
        cairo_close_path(p);
    };
    Shaded(c_, star, fill_, Mix(fill_, INK, 0.3), 0, -r_ * 0.12, 2.2);
    for (int i = 0; i < 5; ++i)
    {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        for (int d = 1; d <= 2; ++d)
            c_.Fill([&](cairo_t* p)
                    { Canvas::Ellipse(p, r_ * 0.3 * d * std::cos(a), r_ * 0.3 * d * std::sin(a), 2.2, 2.2); },
                    Hex(0xfff4d6, 0.85));
    }
    cairo_restore(cr);
}

void DrawGrassTuft(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_)
{
    // Blades leaning out from a common root, the middle ones tallest.
    constexpr int BLADES = 6;
    for (int i = 0; i < BLADES; ++i)
    {
        // t runs from -0.417 to 0.417 in even steps. An outer blade is 0.625 * h_ tall with its
        // tip 0.54 * h_ to the side, a middle one 0.925 * h_, so no tip reaches h_.
        const double t = (i - (BLADES - 1) * 0.5) / BLADES;
        const double tall = h_ * (1.0 - std::abs(t) * 0.9);
        const double tipX = x_ + t * h_ * 1.3, tipY = y_ - tall;
        c_.FillOutlined(
            [&](cairo_t* p)
            {
                cairo_move_to(p, x_ + t * h_ * 0.25 - 3, y_);
                cairo_curve_to(p, x_ + t * h_ * 0.4, y_ - tall * 0.5, tipX - t * 4, tipY + 6, tipX, tipY);
                cairo_curve_to(p, tipX - t * 10 + 2, tipY + 10, x_ + t * h_ * 0.4 + 6, y_ - tall * 0.4,
                               x_ + t * h_ * 0.25 + 3, y_);
                cairo_close_path(p);
            },
            i % 2 == 0 ? fill_ : Mix(fill_, INK, 0.2), INK, 1.8);
    }
}

void DrawBoulder(const Canvas& c_, double x_, double y_, double w_, double h_, const Rgba& fill_)
{
    GroundShadow(c_, x_, y_, w_ * 0.6);
    auto rock = [&](cairo_t* p)
    {
        cairo_move_to(p, x_ - w_ * 0.5, y_);
        cairo_curve_to(p, x_ - w_ * 0.56, y_ - h_ * 0.55, x_ - w_ * 0.3, y_ - h_ * 1.02, x_ + w_ * 0.02,
                       y_ - h_);
        cairo_curve_to(p, x_ + w_ * 0.32, y_ - h_ * 0.98, x_ + w_ * 0.58, y_ - h_ * 0.6, x_ + w_ * 0.5, y_);
        cairo_close_path(p);
    };
    // The negative x shift moves the light to the right: for 100 by 60 px, 12 px right and 18 px
    // up, so the shade stays on the left flank and along the foot.
    Shaded(c_, rock, fill_, Mix(fill_, INK, 0.35), -w_ * 0.12, h_ * 0.3, 2.6);
    // A facet line and a glint of light.
    cairo_t* cr = c_.Cr();
    c_.SetColor(Mix(fill_, INK, 0.45));
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, x_ - w_ * 0.05, y_ - h_ * 0.98);
    cairo_curve_to(cr, x_ - w_ * 0.1, y_ - h_ * 0.6, x_ + w_ * 0.1, y_ - h_ * 0.35, x_ + w_ * 0.05, y_);
    cairo_stroke(cr);
    c_.Fill([&](cairo_t* p) { Canvas::Ellipse(p, x_ - w_ * 0.22, y_ - h_ * 0.72, w_ * 0.09, h_ * 0.06); },
            Hex(0xffffff, 0.45));
}

void DrawSeaweed(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_)
{
    for (int strand = 0; strand < 3; ++strand)
    {
        const double dx = (strand - 1) * h_ * 0.18, tall = h_ * (strand == 1 ? 1.0 : 0.72);
        InkedStroke(
            c_,
            [&](cairo_t* p)
            {
                cairo_move_to(p, x_ + dx, y_);
                // One control point pulls right and the next left, which gives the S bend; the
                // last term tips the outer strands outwards.
                cairo_curve_to(p, x_ + dx + h_ * 0.2, y_ - tall * 0.35, x_ + dx - h_ * 0.2, y_ - tall * 0.65,
                               x_ + dx + h_ * 0.08 * (strand - 1), y_ - tall);
            },
            h_ * 0.07, strand == 1 ? fill_ : Mix(fill_, INK, 0.2));
    }
}

void DrawCoral(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_)
{
    // A branching fan: each branch forks twice, the tips rounded.
    auto branches = [&](cairo_t* p)
    {
        const double spread[] = {-0.5, -0.2, 0.15, 0.45};
        for (double s : spread)
        {
            // (mx, my) is the fork. The height it gains here the forks lose below: 0.45 + 0.1 *
            // |s| and 0.4 - 0.1 * |s| add up to 0.85, so every tip ends 0.85 * h_ above the foot.
            const double mx = x_ + s * h_ * 0.45, my = y_ - h_ * (0.45 + 0.1 * std::abs(s));
            cairo_move_to(p, x_, y_);
            cairo_curve_to(p, x_ + s * h_ * 0.1, y_ - h_ * 0.2, mx, my + h_ * 0.15, mx, my);
            for (int fork = -1; fork <= 1; fork += 2)
            {
                cairo_move_to(p, mx, my);
                cairo_curve_to(p, mx + fork * h_ * 0.06, my - h_ * 0.12, mx + (s + fork * 0.12) * h_ * 0.4,
                               my - h_ * 0.22, mx + (s + fork * 0.12) * h_ * 0.45,
                               my - h_ * (0.4 - 0.1 * std::abs(s)));
            }
        }
    };
    GroundShadow(c_, x_, y_, h_ * 0.35);
    // All branches go in as one path, so the ink of one never crosses the colour of another.
    InkedStroke(c_, branches, h_ * 0.09, fill_);
    cairo_t* cr = c_.Cr();
    cairo_save(cr);
    // The highlight is a third as wide as the coral, and this small shift keeps it within the
    // coloured stroke, which reaches 0.045 * h_ from its middle line.
    cairo_translate(cr, -h_ * 0.015, -h_ * 0.015);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    branches(cr);
    c_.SetColor(Mix(fill_, CREAM, 0.45));
    cairo_set_line_width(cr, h_ * 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawTidePool(const Canvas& c_, double x_, double y_, double rx_, double ry_, const Rgba& water_,
                  const Rgba& rim_)
{
    c_.FillOutlined([&](cairo_t* p) { Canvas::Ellipse(p, x_, y_, rx_ * 1.12, ry_ * 1.25); }, rim_, INK, 2.4);
    // The water sits 0.08 * ry_ lower than the rim's centre, so the rim shows 0.33 * ry_ at the
    // back but 0.17 * ry_ in front.
    c_.Fill([&](cairo_t* p) { Canvas::Ellipse(p, x_, y_ + ry_ * 0.08, rx_, ry_); }, water_);
    c_.Fill([&](cairo_t* p) { Canvas::Ellipse(p, x_, y_ + ry_ * 0.3, rx_ * 0.8, ry_ * 0.55); },
            Mix(water_, INK, 0.25));
    // Two ripples catch the light.
    cairo_t* cr = c_.Cr();
    c_.SetColor(Hex(0xffffff, 0.55));
    cairo_set_line_width(cr, 2);
    // Set without a save, so the line width and the round cap stay on the context for whatever
    // strokes next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i)
    {
        const double yy = y_ - ry_ * 0.35 + i * ry_ * 0.35, half = rx_ * (0.4 - i * 0.12);
        cairo_move_to(cr, x_ - half - rx_ * 0.15, yy);
        cairo_curve_to(cr, x_ - half * 0.3, yy - 3, x_ + half * 0.3, yy + 3, x_ + half - rx_ * 0.15, yy);
        cairo_stroke(cr);
    }
}

void DrawCliff(const Canvas& c_, double width_, double top_, double base_, double reach_, int side_,
               const Rgba& rock_)
{
    cairo_t* cr = c_.Cr();
    // Drawn for the left edge and mirrored for the right.
    cairo_save(cr);
    // Mirroring sends x to width_ - x: with a width of 800 and a reach of 200, the foot's tip goes
    // from 200 to 600. Any side_ but 1 draws at the left.
    if (side_ == 1)
    {
        cairo_translate(cr, width_, 0);
        cairo_scale(cr, -1, 1);
    }
    const double h = base_ - top_;
    auto face = [&](cairo_t* p)
    {
        cairo_move_to(p, -10, top_ - h * 0.05);
        cairo_line_to(p, reach_ * 0.55, top_);
        cairo_curve_to(p, reach_ * 0.8, top_ + h * 0.05, reach_ * 0.75, top_ + h * 0.3, reach_ * 0.9,
                       top_ + h * 0.45);
        cairo_curve_to(p, reach_ * 1.05, top_ + h * 0.6, reach_ * 0.95, top_ + h * 0.85, reach_, base_);
        cairo_line_to(p, -10, base_);
        cairo_close_path(p);
    };
    // The light moves towards the open side, so the shade stays by the picture's edge; the mirror
    // flips this too.
    Shaded(c_, face, rock_, Mix(rock_, INK, 0.4), -reach_ * 0.12, 0, 3);
    // Strata: the rock's layers, lighter above darker.
    cairo_save(cr);
    // The strata run on to 1.1 * reach_ and need the clip to end at the rock's uneven face.
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    c_.SetColor(Mix(rock_, INK, 0.5));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 4; ++i)
    {
        const double y = top_ + h * i / 5.0;
        cairo_move_to(cr, -10, y + 6);
        cairo_curve_to(cr, reach_ * 0.3, y - 4, reach_ * 0.6, y + 8, reach_ * 1.1, y - 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The grass cap with a few blades over its edge.
    c_.FillOutlined(
        [&](cairo_t* p)
        {
            // The cap starts 0.07 * h above top_ and its lower edge dips below it, so it hides the
            // rock's upper outline.
            cairo_move_to(p, -10, top_ - h * 0.07);
            cairo_line_to(p, reach_ * 0.58, top_ - h * 0.02);
            cairo_curve_to(p, reach_ * 0.66, top_ + h * 0.02, reach_ * 0.6, top_ + h * 0.06, reach_ * 0.52,
                           top_ + h * 0.05);
            cairo_curve_to(p, reach_ * 0.3, top_ + h * 0.02, reach_ * 0.15, top_ + h * 0.06, -10,
                           top_ + h * 0.03);
            cairo_close_path(p);
        },
        Hex(0x6a9a5a), INK, 2.4);
    DrawGrassTuft(c_, reach_ * 0.4, top_ - h * 0.02, h * 0.09, Hex(0x7aaa62));
    cairo_restore(cr);
}

void DrawCaveRoof(const Canvas& c_, double width_, double depth_, const Rgba& rock_)
{
    constexpr int DRIPS = 11;
    auto roof = [&](cairo_t* p)
    {
        // The top and the right side lie 10 px outside the picture, so their ink edge does not
        // show.
        cairo_move_to(p, -10, -10);
        cairo_line_to(p, width_ + 10, -10);
        cairo_line_to(p, width_ + 10, depth_ * 0.5);
        for (int i = DRIPS; i >= 0; --i)
        {
            // Drips hang longest at the edges; the middle of the sky stays open.
            const double x = width_ * i / DRIPS;
            // edge is 1 at both sides and about 0.09 next to the middle. Odd drips are cut to 0.7,
            // so a depth of 100 gives 100 at i = 0, 70 at 11, 36 at 6 and 25 at 5.
            const double edge = std::abs(i - DRIPS * 0.5) / (DRIPS * 0.5);
            const double drip = depth_ * (0.35 + 0.65 * edge * edge) * (i % 2 == 0 ? 1.0 : 0.7);
            // Halfway to the next drip; the second curve ends here at a quarter of the depth,
            // where the next drip's first curve takes over.
            const double left = x - width_ / DRIPS * 0.5;
            cairo_curve_to(p, x + width_ / DRIPS * 0.3, depth_ * 0.3, x + 10, drip, x, drip);
            cairo_curve_to(p, x - 10, drip, left + width_ / DRIPS * 0.2, depth_ * 0.3, left, depth_ * 0.25);
        }
        cairo_close_path(p);
    };
    // The negative y shift moves the light down, so the shade stays as a strip along the upper
    // edge, 24 px high at a depth of 200.
    Shaded(c_, roof, rock_, Mix(rock_, INK, 0.35), 0, -depth_ * 0.12, 3);
}

} // namespace artgen
