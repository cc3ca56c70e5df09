/*
 * Turns path functions into painted shapes on a cairo context and does the colour arithmetic for
 * them. A painting helper that takes a path function clears the path, lets the function append
 * geometry, paints, and restores the drawing state. The static builders only append geometry, so
 * several can be combined inside one path function.
 */
#include "Canvas.h"

#include <cmath>

namespace artgen
{

Rgba Hex(uint32_t rgb_, double alpha_)
{
    return Rgba{((rgb_ >> 16) & 0xff) / 255.0, ((rgb_ >> 8) & 0xff) / 255.0, (rgb_ & 0xff) / 255.0, alpha_};
}

// Alpha is blended too, and t_ is not clamped: 0 gives from_, 1 gives to_.
Rgba Mix(const Rgba& from_, const Rgba& to_, double t_)
{
    return Rgba{from_.r + (to_.r - from_.r) * t_, from_.g + (to_.g - from_.g) * t_,
                from_.b + (to_.b - from_.b) * t_, from_.a + (to_.a - from_.a) * t_};
}

void Canvas::SetColor(const Rgba& color_) const
{
    cairo_set_source_rgba(_cr, color_.r, color_.g, color_.b, color_.a);
}

void Canvas::FillOutlined(const std::function<void(cairo_t*)>& path_, const Rgba& fill_, const Rgba& outline_,
                          double outlineWidth_) const
{
    cairo_save(_cr);
    cairo_new_path(_cr);
    path_(_cr);
    SetColor(fill_);
    // The path must survive the fill because the stroke uses it again. The stroke is centred on
    // the path, so an outline of width 4 reaches 2 units outside the shape.
    cairo_fill_preserve(_cr);
    SetColor(outline_);
    cairo_set_line_width(_cr, outlineWidth_);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void Canvas::Fill(const std::function<void(cairo_t*)>& path_, const Rgba& fill_) const
{
    cairo_save(_cr);
    cairo_new_path(_cr);
    path_(_cr);
    SetColor(fill_);
    cairo_fill(_cr);
    cairo_restore(_cr);
}

void Canvas::SoftShadow(const std::function<void(cairo_t*)>& path_, double dx_, double dy_, double spread_,
                        const Rgba& color_) const
{
    constexpr int STEPS = 6;
    cairo_save(_cr);
    cairo_translate(_cr, dx_, dy_);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    // Pass i reaches spread_ * i / 6 beyond the shape, since half the line width falls outside; a
    // spread of 12 gives 12, 10, 8 and so on down to 2. The overlapping thin layers make the
    // centre darkest.
    for (int i = STEPS; i >= 1; --i)
    {
        cairo_new_path(_cr);
        path_(_cr);
        SetColor(Rgba{color_.r, color_.g, color_.b, color_.a / STEPS});
        cairo_set_line_width(_cr, spread_ * i / STEPS * 2.0);
        cairo_stroke_preserve(_cr);
        cairo_fill(_cr);
    }
    cairo_restore(_cr);
}

void Canvas::VerticalGradient(double x_, double y_, double w_, double h_, const Rgba& top_,
                              const Rgba& bottom_) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y_, 0, y_ + h_);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top_.r, top_.g, top_.b, top_.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom_.r, bottom_.g, bottom_.b, bottom_.a);
    cairo_save(_cr);
    cairo_new_path(_cr);
    cairo_rectangle(_cr, x_, y_, w_, h_);
    cairo_set_source(_cr, pattern);
    cairo_fill(_cr);
    cairo_restore(_cr);
    cairo_pattern_destroy(pattern);
}

void Canvas::RoundedRect(cairo_t* cr_, double x_, double y_, double w_, double h_, double radius_)
{
    // The limit keeps opposite corners from crossing: a 40 by 10 box with radius 8 gets 5.
    const double r = std::fmin(radius_, std::fmin(w_, h_) / 2.0);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x_ + w_ - r, y_ + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x_ + w_ - r, y_ + h_ - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x_ + r, y_ + h_ - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x_ + r, y_ + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::Ellipse(cairo_t* cr_, double cx_, double cy_, double rx_, double ry_)
{
    // The scale is undone before anyone strokes the path, so outlines keep an even width. Both
    // radii must be non-zero, or cairo rejects the matrix.
    cairo_save(cr_);
    cairo_translate(cr_, cx_, cy_);
    cairo_scale(cr_, rx_, ry_);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

} // namespace artgen
