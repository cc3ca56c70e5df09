// The Murk: spiky creatures of the dark sea in violets and inky blues, all facing left. Each is a
// body outline with spikes, a number of eyes and a few parts (claws, tentacles, tail, wings, lure),
// so every monster has its own silhouette; later monsters are bigger and spikier.

#include "Characters.h"
#include "Emblems.h"

#include <cmath>
#include <cstdint>

namespace artgen
{
namespace
{

using namespace palette;

// Each part is its own bit, so a look can combine several in one 16-bit field. BLOCKY also changes
// the body's shape, while the others add something to it.
enum Part : uint16_t
{
    NONE = 0,
    CLAWS = 1,
    TENTACLES = 2,
    TAIL = 4,
    WINGS = 8,
    LURE = 16,
    HORNS = 32,
    DRIP = 64,
    HAIR = 128,
    BLOCKY = 256,
};

struct MurkLook
{
    uint32_t body;
    // Damped before use, as 0.7 + 0.5 * scale: 0.52 gives 0.96 and 0.96 gives 1.18. It also
    // enlarges a single eye.
    double scale; // of the square
    // Width divided by height. DrawMurk divides one radius by its square root, so changing it
    // keeps the area of the body.
    double squash;
    int spikes;
    // BodyPath multiplies this by 4 and by a factor for the direction, so 0.1 can lengthen the
    // radius by up to about a third.
    double spikeLength;
    int eyes;
    uint16_t parts;
};

// A row's position is the index given to DrawMurk, and Pictures.cpp adds it to MURK_FIRST_ID for
// the file name, so reordering rows gives the pictures to other ids. A row left out would be
// filled with zeros, and a squash of 0 would make DrawMurk divide by zero.
const MurkLook MURK[MURK_COUNT] = {
    {0x6a4c9c, 0.62, 1.2, 0, 0.0, 2, DRIP},                // Ink Slime
    {0x5a5fb0, 0.6, 1.45, 6, 0.08, 2, CLAWS},              // Pinch Crab
    {0x4a3a8c, 0.52, 1.0, 3, 0.1, 1, TAIL},                // Gloom Tadpole
    {0x8a5cc8, 0.64, 1.1, 0, 0.0, 2, TENTACLES},           // Blot Jelly
    {0x2f4f8f, 0.55, 1.7, 8, 0.07, 1, TAIL | HORNS},       // Cave Eel
    {0x4b4370, 0.76, 1.25, 10, 0.1, 2, CLAWS | BLOCKY},    // Barnacle Brute
    {0x3b2d6e, 0.6, 1.0, 16, 0.22, 2, NONE},               // Shade Urchin
    {0x5c3f8a, 0.55, 1.0, 4, 0.1, 2, WINGS | HORNS},       // Mist Bat
    {0x3a4a7a, 0.86, 0.95, 6, 0.1, 1, BLOCKY | CLAWS},     // Tide Golem
    {0x7a4cb0, 0.72, 0.85, 5, 0.12, 2, TAIL | HAIR},       // Murk Siren
    {0x443a88, 0.78, 0.9, 12, 0.16, 2, WINGS | DRIP},      // Storm Wraith
    {0x22305e, 0.78, 1.3, 9, 0.12, 1, LURE | TAIL},        // Abyss Angler
    {0x3a2a5e, 0.84, 1.0, 8, 0.18, 2, HORNS | CLAWS},      // Murk Knight
    {0x2a1f55, 0.96, 1.0, 14, 0.14, 1, TENTACLES | HORNS}, // Eye of the Deep
};

void Outlined(const Canvas& c_, double line_, const Rgba& fill_, const std::function<void(cairo_t*)>& path_)
{
    c_.FillOutlined(path_, fill_, INK, line_);
}

// A blob with spikes around its upper and back side (the face, on the left, stays clear).
void BodyPath(cairo_t* cr_, double cx_, double cy_, double rx_, double ry_, int spikes_, double spike_,
              bool blocky_)
{
    if (blocky_)
    {
        // The corner radius follows the shorter half-side, so the corners stay in proportion
        // whatever the squash.
        Canvas::RoundedRect(cr_, cx_ - rx_, cy_ - ry_, rx_ * 2, ry_ * 2, std::min(rx_, ry_) * 0.35);
        if (spikes_ == 0)
            return;
    }
    const int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        // The 96 steps are 3.75 degrees each. As y grows downwards, the angle runs from the right
        // through the bottom, the left and the top, which is why a negative sine below means the
        // upper side.
        const double a = 2 * M_PI * i / steps;
        double r = 1.0;
        if (spikes_ > 0)
        {
            // phase runs from 0 to 1 across each spike and tri peaks halfway; squaring it narrows
            // the tip. With 8 spikes of 0.07, step 6 is at 22.5 degrees: phase 0.5, tri 1, where
            // about 0.55, so r is about 1.16. With 16 spikes there are six steps for each, and far
            // more spikes would need more steps to keep their tips.
            const double phase = std::fmod(a * spikes_ / (2 * M_PI), 1.0);
            const double tri = 1.0 - std::abs(phase * 2 - 1);
            // Spikes on the top and the back only.
            const double where = std::max(0.0, -std::sin(a)) * 0.6 + std::max(0.0, std::cos(a)) * 0.6;
            r += spike_ * 4 * tri * tri * std::min(1.0, where);
        }
        const double x = cx_ + rx_ * r * std::cos(a);
        const double y = cy_ + ry_ * r * std::sin(a);
        if (blocky_)
            continue;
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    if (!blocky_)
        cairo_close_path(cr_);
}

} // namespace

// Paints one creature from back to front, so the order of the blocks decides what hides what.
// Sizes derive from size_, which lets the portrait and the icon share this code. index_ counts
// from 0 and wraps past the last row; it must not be negative.
void DrawMurk(cairo_t* cr_, int size_, int index_)
{
    const Canvas c(cr_);
    const MurkLook& look = MURK[index_ % MURK_COUNT];
    const double s = size_;
    const double line = s * 0.022;
    const Rgba body = Hex(look.body);
    const Rgba dark = Mix(body, INK, 0.45);
    const Rgba light = Mix(body, Hex(0xb8a8ff), 0.35);
    const double cx = s * 0.52, cy = s * 0.56;
    // For a scale of 0.62 and a squash of 1.2 the factor is 1.01, so ry is about 0.267 of the
    // square and rx about 0.321: 68 and 82 pixels at size 256.
    const double ry = s * 0.29 * (0.7 + 0.5 * look.scale) / std::sqrt(look.squash);
    const double rx = ry * look.squash;
    const bool blocky = (look.parts & BLOCKY) != 0;

    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx, cy + ry * 1.05, rx * 1.0, s * 0.045); },
           Hex(0x0a0820, 0.3));
    if (look.parts & WINGS)
        for (int side = -1; side <= 1; side += 2)
            Outlined(c, line, dark,
                     [&](cairo_t* cr)
                     {
                         // side mirrors the wing about the centre. Its root lies at 0.6 of rx,
                         // inside the body, so the body painted later covers the joint.
                         const double wx = cx + side * rx * 0.6;
                         cairo_move_to(cr, wx, cy - ry * 0.3);
                         cairo_line_to(cr, wx + side * rx * 1.0, cy - ry * 1.1);
                         cairo_line_to(cr, wx + side * rx * 0.85, cy - ry * 0.3);
                         cairo_line_to(cr, wx + side * rx * 1.05, cy + ry * 0.1);
                         cairo_line_to(cr, wx + side * rx * 0.6, cy + ry * 0.05);
                         cairo_line_to(cr, wx + side * rx * 0.55, cy + ry * 0.45);
                         cairo_close_path(cr);
                     });
    if (look.parts & TAIL)
        Outlined(c, line, dark,
                 [&](cairo_t* cr)
                 {
                     // The tail grows from the right, behind a creature that faces left, and
                     // starts inside the body for the same reason as the wings.
                     cairo_move_to(cr, cx + rx * 0.7, cy - ry * 0.2);
                     cairo_curve_to(cr, cx + rx * 1.3, cy - ry * 0.1, cx + rx * 1.3, cy + ry * 0.6,
                                    cx + rx * 1.45, cy + ry * 0.2);
                     cairo_line_to(cr, cx + rx * 1.4, cy + ry * 0.9);
                     cairo_curve_to(cr, cx + rx * 1.2, cy + ry * 0.7, cx + rx * 1.0, cy + ry * 0.5,
                                    cx + rx * 0.7, cy + ry * 0.4);
                     cairo_close_path(cr);
                 });
    if (look.parts & TENTACLES)
        for (int i = 0; i < 5; ++i)
        {
            // Five roots spread from -0.7 to 0.7 of rx in steps of 0.35. They begin at half of ry
            // below the centre, under the body, and the tips end at 1.45 of ry.
            const double tx = cx - rx * 0.7 + i * rx * 0.35;
            Outlined(c, line, i % 2 ? dark : body,
                     [&](cairo_t* cr)
                     {
                         cairo_move_to(cr, tx - s * 0.03, cy + ry * 0.5);
                         cairo_curve_to(cr, tx - s * 0.05, cy + ry * 1.0, tx + s * 0.05, cy + ry * 1.1,
                                        tx - s * 0.01, cy + ry * 1.45);
                         cairo_curve_to(cr, tx + s * 0.06, cy + ry * 1.1, tx + s * 0.04, cy + ry * 0.9,
                                        tx + s * 0.035, cy + ry * 0.5);
                         cairo_close_path(cr);
                     });
        }
    if (look.parts & HAIR)
        Outlined(c, line, Hex(0x3cb8c8),
                 [&](cairo_t* cr)
                 {
                     // Painted before the body, so the hair shows just where it rises over the
                     // crown and falls behind the back.
                     cairo_move_to(cr, cx - rx * 0.7, cy - ry * 0.6);
                     cairo_curve_to(cr, cx - rx * 0.2, cy - ry * 1.6, cx + rx * 1.2, cy - ry * 1.3,
                                    cx + rx * 1.3, cy + ry * 0.4);
                     cairo_curve_to(cr, cx + rx * 0.9, cy, cx + rx * 0.5, cy - ry * 0.6, cx - rx * 0.7,
                                    cy - ry * 0.6);
                     cairo_close_path(cr);
                 });
    // The body: dark outline, a lighter top and the inky underside.
    Outlined(c, line, body,
             [&](cairo_t* cr) { BodyPath(cr, cx, cy, rx, ry, look.spikes, look.spikeLength, blocky); });
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx + rx * 0.05, cy + ry * 0.45, rx * 0.85, ry * 0.45); },
           dark);
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx - rx * 0.3, cy - ry * 0.45, rx * 0.35, ry * 0.2); },
           light);
    if (look.parts & DRIP)
        for (int i = 0; i < 3; ++i)
            c.Fill(
                [&](cairo_t* cr)
                {
                    // The drops take the body's colour and no outline, so they cover the ink line
                    // where they hang and seem to flow out of it. The middle one sits lower, at
                    // 1.03 of ry against 0.95.
                    Canvas::Ellipse(cr, cx - rx * 0.5 + i * rx * 0.5, cy + ry * (0.95 + 0.08 * (i % 2)),
                                    s * 0.025, s * 0.04);
                },
                body);
    if (blocky)
        for (int i = 0; i < 4; ++i)
            Outlined(c, line * 0.6, Mix(body, Hex(0xd0c8e8), 0.4),
                     [&](cairo_t* cr) {
                         // The four knobs step leftwards from 0.5 to -0.4 of rx and alternate
                         // between 0.6 and 0.25 of ry above the centre, which makes a zigzag.
                         Canvas::Ellipse(cr, cx + rx * (0.5 - 0.3 * i), cy - ry * (0.6 - 0.35 * (i % 2)),
                                         s * 0.03, s * 0.025);
                     });
    if (look.parts & HORNS)
        for (int side = -1; side <= 1; side += 2)
            Outlined(c, line, Hex(0xd8d0f0),
                     [&](cairo_t* cr)
                     {
                         // The pair is shifted by 0.1 of rx towards the face, to -0.55 and 0.35 of
                         // rx, and each tip leans outwards.
                         const double hx = cx + side * rx * 0.45 - rx * 0.1;
                         cairo_move_to(cr, hx - s * 0.04, cy - ry * 0.85);
                         cairo_line_to(cr, hx + side * s * 0.05, cy - ry * 1.45);
                         cairo_line_to(cr, hx + s * 0.04, cy - ry * 0.8);
                         cairo_close_path(cr);
                     });
    if (look.parts & CLAWS)
        for (int side = -1; side <= 1; side += 2)
        {
            const double px = cx + side * rx * 1.05 - (side < 0 ? s * 0.04 : 0), py = cy + ry * 0.2;
            Outlined(c, line, Mix(body, CORAL, 0.25),
                     [&](cairo_t* cr)
                     {
                         // The arc runs from 18 to 315 degrees and closes through its centre,
                         // leaving a wedge of 63 degrees open as the pincer's mouth. It opens to
                         // the right on both sides.
                         cairo_arc(cr, px, py, s * 0.09, M_PI * 0.1, M_PI * 1.75);
                         cairo_line_to(cr, px, py);
                         cairo_close_path(cr);
                     });
        }
    if (look.parts & LURE)
    {
        cairo_save(cr_);
        // A leftover path would be stroked along with the stalk. The glow and then the bulb are
        // painted after it, so the bulb covers the stalk's end.
        cairo_new_path(cr_);
        cairo_move_to(cr_, cx - rx * 0.2, cy - ry * 0.9);
        cairo_curve_to(cr_, cx - rx * 0.3, cy - ry * 1.6, cx - rx * 1.0, cy - ry * 1.5, cx - rx * 1.05,
                       cy - ry * 1.0);
        cairo_set_line_width(cr_, line * 1.2);
        c.SetColor(INK);
        cairo_stroke(cr_);
        cairo_restore(cr_);
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx - rx * 1.05, cy - ry * 0.95, s * 0.07, s * 0.07); },
               Hex(0xc8f0ff, 0.35));
        Outlined(c, line * 0.6, Hex(0xc8f0ff),
                 [&](cairo_t* cr)
                 { Canvas::Ellipse(cr, cx - rx * 1.05, cy - ry * 0.95, s * 0.035, s * 0.035); });
    }
    // Glowing eyes, set to the left (the Murk face left) with an angry brow.
    const double eyeR = look.eyes == 1 ? s * 0.07 * std::max(1.0, look.scale * 1.6) : s * 0.045;
    // A single eye grows once scale passes 0.625: at 0.96 its radius is about 0.108 of the square,
    // against a minimum of 0.07. Eyes in a pair stay at 0.045.
    for (int e = 0; e < look.eyes; ++e)
    {
        // One eye sits at -0.35 of rx; a pair sits at -0.62 and -0.20.
        const double ex = look.eyes == 1 ? cx - rx * 0.35 : cx - rx * 0.62 + e * rx * 0.42;
        const double ey = cy - ry * 0.12;
        Outlined(c, line * 0.7, Hex(0xfff4a0), [&](cairo_t* cr) { Canvas::Ellipse(cr, ex, ey, eyeR, eyeR); });
        // Pupil and glint are offset to the left by fractions of the eye's radius, so the gaze
        // keeps its direction at either eye size.
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, ex - eyeR * 0.3, ey, eyeR * 0.35, eyeR * 0.6); }, INK);
        c.Fill([&](cairo_t* cr)
               { Canvas::Ellipse(cr, ex - eyeR * 0.45, ey - eyeR * 0.3, eyeR * 0.12, eyeR * 0.12); },
               Hex(0xffffff));
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_move_to(cr_, ex - eyeR * 1.1, ey - eyeR * 1.35);
        cairo_line_to(cr_, ex + eyeR * 1.0, ey - eyeR * 0.85);
        cairo_set_line_width(cr_, line * 1.1);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        c.SetColor(INK);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }
    // A jagged grin.
    Outlined(c, line * 0.6, Hex(0xf4f0ff),
             [&](cairo_t* cr)
             {
                 const double mx = cx - rx * 0.45, my = cy + ry * 0.32, mw = rx * 0.5;
                 cairo_move_to(cr, mx - mw * 0.5, my);
                 // Odd points drop by 0.035 of the square and even ones return to the lip, giving
                 // two teeth from -0.7 to -0.2 of rx. Closing the path draws the straight upper
                 // edge.
                 for (int i = 1; i <= 4; ++i)
                     cairo_line_to(cr, mx - mw * 0.5 + i * mw * 0.25, my + (i % 2 ? s * 0.035 : 0));
                 cairo_close_path(cr);
             });
}

} // namespace artgen
