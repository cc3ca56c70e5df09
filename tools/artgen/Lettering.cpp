/*
 * Draws text in two ways. DrawWord builds words from hand-made letter skeletons: WordPath looks up
 * each letter, places it at a running pen position and adds its strokes to one path, which
 * StrokeWord then strokes at different widths for shadow, outline and two tones. WordWidth repeats
 * the same pen arithmetic, so the two must stay in step. DrawCaption instead takes its outlines
 * from an installed font and centres them on a point.
 */
#include "Lettering.h"

#include <cmath>
#include <string>

namespace artgen
{
namespace
{

// One letter: its advance in em and the strokes of its skeleton, in em units with the baseline at
// y = 0 and y growing downward (x-height 0.5, cap height 0.72).
struct Glyph
{
    char letter;
    double advance;
    // Only adds to the path, starting from its own origin; placing and stroking are left to the
    // callers.
    void (*skeleton)(cairo_t*);
};

void CapitalM(cairo_t* cr_)
{
    cairo_move_to(cr_, 0, 0);
    cairo_line_to(cr_, 0.02, -0.72);
    cairo_line_to(cr_, 0.32, -0.3);
    cairo_line_to(cr_, 0.62, -0.72);
    cairo_line_to(cr_, 0.64, 0);
}

void SmallE(cairo_t* cr_)
{
    cairo_move_to(cr_, 0.0, -0.25);
    cairo_line_to(cr_, 0.5, -0.25);
    // The bar ends at (0.5, -0.25), exactly where the bowl starts, so they join. The arc runs over
    // the top and round to 43 degrees below the right side, leaving the mouth open.
    cairo_arc_negative(cr_, 0.25, -0.25, 0.25, 0, 0.75);
}

void SmallR(cairo_t* cr_)
{
    cairo_move_to(cr_, 0, 0);
    cairo_line_to(cr_, 0, -0.5);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.3, -0.2, 0.3, M_PI, 1.5 * M_PI);
}

void SmallG(cairo_t* cr_)
{
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.25, -0.25, 0.25, 0, 2 * M_PI);
    cairo_close_path(cr_);
    cairo_move_to(cr_, 0.5, -0.5);
    cairo_line_to(cr_, 0.5, 0.03);
    // Starts where the stem ends and hooks left through the bottom, below the baseline.
    cairo_arc(cr_, 0.25, 0.03, 0.25, 0, 0.9 * M_PI);
}

void SmallF(cairo_t* cr_)
{
    cairo_move_to(cr_, 0.12, 0);
    cairo_line_to(cr_, 0.12, -0.55);
    cairo_arc(cr_, 0.32, -0.55, 0.2, M_PI, 1.75 * M_PI);
    cairo_move_to(cr_, -0.02, -0.45);
    cairo_line_to(cr_, 0.32, -0.45);
}

void SmallO(cairo_t* cr_)
{
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.25, -0.25, 0.25, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void SmallN(cairo_t* cr_)
{
    cairo_move_to(cr_, 0, 0);
    cairo_line_to(cr_, 0, -0.5);
    cairo_move_to(cr_, 0, -0.22);
    cairo_arc(cr_, 0.24, -0.26, 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr_, 0.48, 0);
}

void SmallT(cairo_t* cr_)
{
    cairo_move_to(cr_, 0.14, -0.68);
    cairo_line_to(cr_, 0.14, -0.14);
    // Turns the stem's foot to the right; the negative direction keeps it a quarter turn.
    cairo_arc_negative(cr_, 0.3, -0.14, 0.16, M_PI, 0.5 * M_PI);
    cairo_line_to(cr_, 0.38, -0.0);
    cairo_move_to(cr_, -0.02, -0.48);
    cairo_line_to(cr_, 0.34, -0.48);
}

// Measured between bare skeletons, so thick strokes eat into it.
constexpr double GAP = 0.2; // between the skeletons of two letters, in em

// Letters absent from this table are skipped, so a new one needs a skeleton and a row.
const Glyph GLYPHS[] = {
    {'M', 0.64, CapitalM}, {'e', 0.5, SmallE}, {'r', 0.36, SmallR}, {'g', 0.5, SmallG},
    {'f', 0.34, SmallF},   {'o', 0.5, SmallO}, {'n', 0.48, SmallN}, {'t', 0.38, SmallT},
};

const Glyph* FindGlyph(char letter_)
{
    for (const Glyph& glyph : GLYPHS)
    {
        if (glyph.letter == letter_)
            return &glyph;
    }
    return nullptr;
}

// Adds every letter's skeleton to the current path, in em units.
void WordPath(cairo_t* cr_, std::string_view word_)
{
    double pen = 0;
    for (char letter : word_)
    {
        // Unknown letters, spaces included, don't move the pen. In "Me" the e starts at 0.64 + 0.2
        // = 0.84.
        const Glyph* glyph = FindGlyph(letter);
        if (glyph == nullptr)
            continue;
        cairo_save(cr_);
        cairo_translate(cr_, pen, 0);
        cairo_new_sub_path(cr_);
        glyph->skeleton(cr_);
        // Undoes the shift but keeps the strokes, as cairo's path is not part of the saved state.
        cairo_restore(cr_);
        pen += glyph->advance + GAP;
    }
}

void StrokeWord(cairo_t* cr_, std::string_view word_, double width_)
{
    // cairo_stroke consumes the path, so each layer builds the word afresh.
    cairo_new_path(cr_);
    WordPath(cr_, word_);
    cairo_set_line_width(cr_, width_);
    cairo_stroke(cr_);
}

} // namespace

double WordWidth(std::string_view word_, double em_)
{
    double width = 0;
    for (char letter : word_)
    {
        if (const Glyph* glyph = FindGlyph(letter))
            width += glyph->advance + GAP;
    }
    // Drops the gap after the last letter: "Me" gives 1.54 - 0.2 = 1.34 em. Stroke thickness is
    // not included, and a word without known letters gives 0.
    return width > 0 ? (width - GAP) * em_ : 0;
}

void DrawWord(const Canvas& canvas_, std::string_view word_, double x_, double y_, double em_,
              const LetteringStyle& style_)
{
    cairo_t* cr = canvas_.Cr();
    cairo_save(cr);
    cairo_translate(cr, x_, y_);
    // From here units are ems, stroke widths included.
    cairo_scale(cr, em_, em_);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Twice the outline, since it shows on both sides of the stroke.
    const double outer = style_.strokeEm + 2 * style_.outlineEm;

    // Shadow, outline, then the two tones: the shade is the fill clipped to the lower half of the
    // letters, which reads as a rounded, lit-from-above stroke.
    cairo_save(cr);
    cairo_translate(cr, 0.03, 0.06);
    canvas_.SetColor(style_.shadow);
    StrokeWord(cr, word_, outer);
    cairo_restore(cr);
    canvas_.SetColor(style_.outline);
    StrokeWord(cr, word_, outer);
    canvas_.SetColor(style_.shade);
    StrokeWord(cr, word_, style_.strokeEm);
    cairo_save(cr);
    // Limits the fill to above y = -0.2, so the shade shows below. The extra em on each side
    // leaves room for stroke ends.
    cairo_rectangle(cr, -1, -1.5, WordWidth(word_, 1) + 2, 1.5 - 0.2);
    cairo_clip(cr);
    canvas_.SetColor(style_.fill);
    StrokeWord(cr, word_, style_.strokeEm);
    cairo_restore(cr);
    cairo_restore(cr);
}

} // namespace artgen

namespace artgen
{

void DrawCaption(const Canvas& canvas_, std::string_view text_, double cx_, double cy_, double px_,
                 const Rgba& fill_, const Rgba& outline_, bool bold_)
{
    cairo_t* cr = canvas_.Cr();
    // cairo needs a terminated string, which a string_view doesn't promise.
    const std::string text(text_);
    cairo_save(cr);
    cairo_select_font_face(cr, "Noto Sans CJK KR", CAIRO_FONT_SLANT_NORMAL,
                           bold_ ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, px_);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_new_path(cr);
    // Centres the visible ink: with width 40, bearing 2 and cx_ 100, text starts at 78 and ink
    // spans 80 to 120.
    cairo_move_to(cr, cx_ - extents.width / 2 - extents.x_bearing,
                  cy_ - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, px_ * 0.16);
    canvas_.SetColor(outline_);
    // Stroked first, so the fill hides the inner half: at 50 px, 4 of 8 remain.
    cairo_stroke_preserve(cr);
    canvas_.SetColor(fill_);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artgen
