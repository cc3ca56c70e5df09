// The Keepers: small round spirits of the coast. A group is told apart by its body colour, its
// headgear (the silhouette), what it holds and the emblem of its job; higher grades add a cape and
// then a crown with a glow, so bronze, silver and gold read from the figure too.

#include "Characters.h"
#include "Emblems.h"
#include "KeeperLook.h"

#include <cmath>
#include <cstdint>

namespace artgen
{
namespace
{

using namespace palette;

// Row order is the group number: DrawKeeper reads row group_ - 1, so moving a row changes the look
// of existing groups. Body colour comes before accent in each row. The array size is fixed by
// KEEPER_GROUP_COUNT; if that grows without a new row, the extra entry is zeroed and its squash of
// 0 gives a body with no width.
const KeeperLook LOOKS[KEEPER_GROUP_COUNT] = {
    {0xf2c9a0, 0x8fa3b8, Hat::HELMET, Held::SWORD, Job::DEALER, 1.0},        // Pebble Squire
    {0xffd9cf, 0xf59aa8, Hat::SHELL, Held::SHELL_CUP, Job::HEALER, 1.0},     // Shell Mender
    {0xf6eedd, 0x5aa4d8, Hat::FEATHER_CAP, Held::BOW, Job::DEALER, 0.92},    // Gull Archer
    {0x9fd69a, 0x3f8f5a, Hat::KELP_HOOD, Held::SHIELD, Job::DEALER, 1.18},   // Kelp Guard
    {0xffd37a, 0xe0703a, Hat::LANTERN, Held::LANCE, Job::DEALER, 0.95},      // Lantern Lancer
    {0xbfeff0, 0x3cb8a8, Hat::CREST, Held::RAPIER, Job::DEALER, 0.9},        // Foam Duelist
    {0xe8c08a, 0x8a5a3c, Hat::POINTY_HOOD, Held::DAGGER, Job::DEALER, 0.86}, // Sandpiper Rogue
    {0xffe9a8, 0x3a7bd5, Hat::WIZARD, Held::STAFF, Job::DEALER, 1.0},        // Beacon Mage
    {0xffd0a0, 0xd4a020, Hat::BELL, Held::BELL, Job::BUFFER, 1.0},           // Chime Bard
    {0xffb8a8, 0xf07a5a, Hat::TIARA, Held::BRANCH, Job::HEALER, 0.96},       // Coral Priestess
    {0xf0b890, 0xc0392b, Hat::CAPTAIN, Held::DRUM, Job::BUFFER, 1.1},        // Drum Captain
    {0xd8e8c8, 0x2f7f7a, Hat::BANDANA, Held::HARPOON, Job::DEALER, 0.94},    // Harpoon Scout
    {0xc8d4e0, 0x4a5f80, Hat::ANCHOR_HELM, Held::ANCHOR, Job::DEALER, 1.15}, // Anchor Knight
    {0xfff0a0, 0x9bd44a, Hat::ANTENNAE, Held::SPARK, Job::DEALER, 0.9},      // Firefly Spark
    {0xd8d0f0, 0x6a7bd5, Hat::CLOUD, Held::ORB, Job::DEALER, 1.0},           // Storm Sage
    {0xffe0c0, 0xe04848, Hat::BEACON, Held::LAMP, Job::DEALER, 1.12},        // Lighthouse Warden
};

// Indexed by grade_ - 1 and used for the cape and the crown.
const Rgba GRADE_COLORS[3] = {Hex(0xc27a44), Hex(0xb8c4d0), Hex(0xf2c230)};

} // namespace

// Paints from back to front, each part covering what came before: glow, shadow, cape, feet, body,
// arms, head, face, hat, held object, crown, badge. Moving a step changes what hides what. group_
// and grade_ both count from 1, and sizes are fractions of size_, so the picture scales as a
// whole.
void DrawKeeper(cairo_t* cr_, int size_, int group_, int grade_)
{
    const Canvas c(cr_);
    // Groups past the last row wrap around: KEEPER_GROUP_COUNT + 1 gets the first look again.
    const KeeperLook& look = LOOKS[(group_ - 1) % KEEPER_GROUP_COUNT];
    const double s = size_;
    const double line = s * 0.022;
    const Rgba body = Hex(look.body);
    const Rgba gradeColor = GRADE_COLORS[(grade_ - 1) % 3];
    const double cx = s * 0.5;
    // squash widens only the body; height and head stay the same. At size 100 a squash of 1.18
    // gives a half width of 31.9 instead of 27. The body then spans 41 to 91 in height and the
    // head 22 to 62, so the head overlaps the body and no neck is needed.
    const double bodyW = s * 0.27 * look.squash, bodyH = s * 0.25;
    const double bodyY = s * 0.66;
    const double headR = s * 0.2;
    const double headY = s * 0.42;

    if (grade_ >= 3)
    {
        // A warm glow of rays behind the gold grade.
        for (int i = 0; i < 12; ++i)
        {
            // Twelve rays, 30 degrees apart. Each is a triangle from the head's centre, 0.24
            // radians or about 14 degrees wide, which leaves slightly wider gaps between them.
            const double a = i * M_PI / 6;
            c.Fill(
                [&](cairo_t* cr)
                {
                    cairo_move_to(cr, cx, headY);
                    cairo_line_to(cr, cx + s * 0.5 * std::cos(a - 0.12),
                                  headY + s * 0.5 * std::sin(a - 0.12));
                    cairo_line_to(cr, cx + s * 0.5 * std::cos(a + 0.12),
                                  headY + s * 0.5 * std::sin(a + 0.12));
                    cairo_close_path(cr);
                },
                Hex(0xffe08a, 0.35));
        }
    }
    // Ground shadow.
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx, s * 0.9, s * 0.3, s * 0.05); }, Hex(0x1b1530, 0.25));
    // Drawn before the body, so only the parts that flare out past it remain visible. The second
    // curve mirrors the first; change both together.
    if (grade_ >= 2)
        KeeperOutlined(c, line, gradeColor,
                       [&](cairo_t* cr)
                       {
                           cairo_move_to(cr, cx - bodyW * 0.7, bodyY - bodyH * 0.7);
                           cairo_curve_to(cr, cx - bodyW * 1.5, bodyY + bodyH * 0.4, cx - bodyW * 1.3,
                                          bodyY + bodyH * 1.0, cx - bodyW * 1.1, bodyY + bodyH * 1.05);
                           cairo_line_to(cr, cx + bodyW * 1.1, bodyY + bodyH * 1.05);
                           cairo_curve_to(cr, cx + bodyW * 1.3, bodyY + bodyH * 1.0, cx + bodyW * 1.5,
                                          bodyY + bodyH * 0.4, cx + bodyW * 0.7, bodyY - bodyH * 0.7);
                           cairo_close_path(cr);
                       });
    // Feet, body and its lower shade.
    for (int side = -1; side <= 1; side += 2)
        KeeperOutlined(c, line, Mix(body, INK, 0.25),
                       [&](cairo_t* cr) {
                           Canvas::Ellipse(cr, cx + side * bodyW * 0.5, bodyY + bodyH * 0.95, bodyW * 0.32,
                                           bodyH * 0.18);
                       });
    // Covers the tops of the feet, which reach to bodyY + 1.13 bodyH and so peek out below.
    KeeperOutlined(c, line, body, [&](cairo_t* cr) { Canvas::Ellipse(cr, cx, bodyY, bodyW, bodyH); });
    // The shade is a darker ellipse mostly painted over again in the body colour by the next fill.
    // On the centre line the shade ends at 0.9 bodyH below bodyY and the cover at 0.7, so a
    // crescent between them is left.
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx, bodyY + bodyH * 0.35, bodyW * 0.85, bodyH * 0.55); },
           Mix(body, INK, 0.12));
    c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, cx, bodyY + bodyH * 0.2, bodyW * 0.78, bodyH * 0.5); },
           body);
    // Tunic in the group's accent colour.
    c.Fill(
        [&](cairo_t* cr)
        {
            // With y growing downward, 27 to 153 degrees runs through the bottom, and closing the
            // path gives a straight upper edge. The fill is translucent, so the shade below still
            // shows through.
            cairo_arc(cr, cx, bodyY, bodyW * 0.9, M_PI * 0.15, M_PI * 0.85);
            cairo_close_path(cr);
        },
        Hex(look.accent, 0.55));
    // Arms.
    for (int side = -1; side <= 1; side += 2)
        KeeperOutlined(
            c, line, body,
            [&](cairo_t* cr)
            { Canvas::Ellipse(cr, cx + side * bodyW * 0.95, bodyY - bodyH * 0.05, s * 0.05, s * 0.065); });
    // Head: a round face with big eyes and cheeks.
    KeeperOutlined(c, line, body, [&](cairo_t* cr) { Canvas::Ellipse(cr, cx, headY, headR * 1.08, headR); });
    // The same trick as on the body, but shifted sideways: the shade reaches 1.0 headR to the
    // right and its cover only 0.9, so the rim of shade lies to the right and below.
    c.Fill([&](cairo_t* cr)
           { Canvas::Ellipse(cr, cx + headR * 0.1, headY + headR * 0.25, headR * 0.9, headR * 0.65); },
           Mix(body, INK, 0.08));
    c.Fill([&](cairo_t* cr)
           { Canvas::Ellipse(cr, cx - headR * 0.05, headY + headR * 0.05, headR * 0.95, headR * 0.8); },
           body);
    c.Fill([&](cairo_t* cr)
           { Canvas::Ellipse(cr, cx - headR * 0.5, headY - headR * 0.5, headR * 0.22, headR * 0.14); },
           Hex(0xffffff, 0.6));
    for (int side = -1; side <= 1; side += 2)
    {
        // Mirrored by side, while the glint's offset below is not: both eyes shine on their left,
        // which makes the light come from one direction.
        const double ex = cx + side * headR * 0.42, ey = headY + headR * 0.08;
        c.Fill([&](cairo_t* cr) { Canvas::Ellipse(cr, ex, ey, headR * 0.15, headR * 0.2); }, INK);
        c.Fill([&](cairo_t* cr)
               { Canvas::Ellipse(cr, ex - headR * 0.05, ey - headR * 0.08, headR * 0.06, headR * 0.06); },
               Hex(0xffffff));
        c.Fill(
            [&](cairo_t* cr) {
                Canvas::Ellipse(cr, cx + side * headR * 0.72, headY + headR * 0.42, headR * 0.16,
                                headR * 0.1);
            },
            Hex(0xf07a8a, 0.55));
    }
    cairo_save(cr_);
    cairo_new_path(cr_);
    // Passes through the bottom of the circle, so the mouth smiles. It is stroked by hand because
    // it is an open line, after a fresh path so nothing joins onto it.
    cairo_arc(cr_, cx, headY + headR * 0.32, headR * 0.16, M_PI * 0.15, M_PI * 0.85);
    cairo_set_line_width(cr_, line * 0.8);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    c.SetColor(INK);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    // Passes the top of the head, 22 at size 100, and runs after the face so that brims can lie
    // over it.
    DrawKeeperHat(c, s, look, headY - headR * 1.0);
    DrawKeeperHeld(c, s, look);
    if (grade_ >= 3)
        KeeperOutlined(c, line, gradeColor,
                       [&](cairo_t* cr)
                       {
                           // The crown floats to the left of the head, clear of the centred hat.
                           // At size 100 its middle is at x = 17, it spans 7 to 27, and its
                           // tallest point is at y = 10.
                           const double y = headY - headR * 1.05, w = headR * 0.5;
                           cairo_move_to(cr, cx - s * 0.33 - w, y + w * 0.1);
                           cairo_line_to(cr, cx - s * 0.33 - w * 0.9, y - w * 0.9);
                           cairo_line_to(cr, cx - s * 0.33 - w * 0.4, y - w * 0.4);
                           cairo_line_to(cr, cx - s * 0.33, y - w * 1.1);
                           cairo_line_to(cr, cx - s * 0.33 + w * 0.4, y - w * 0.4);
                           cairo_line_to(cr, cx - s * 0.33 + w * 0.9, y - w * 0.9);
                           cairo_line_to(cr, cx - s * 0.33 + w, y + w * 0.1);
                           cairo_close_path(cr);
                       });
    // The job emblem: a round badge at the lower left.
    DrawJobEmblem(c, s * 0.2, s * 0.78, s * 0.12, look.job);
}

} // namespace artgen
