#pragma once
// Drawing helpers shared by every picture: the flat-vector look of the game is filled shapes with
// dark clean outlines, two- or three-tone shading and soft shadows.

#include <cairo.h>
#include <cstdint>
#include <functional>

namespace artgen
{

struct Rgba
{
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba Hex(uint32_t rgb_, double alpha_ = 1.0);
Rgba Mix(const Rgba& from_, const Rgba& to_, double t_);

class Canvas
{
public:
    explicit Canvas(cairo_t* cr_) : _cr(cr_) {}

    cairo_t* Cr() const { return _cr; }

    void SetColor(const Rgba& color_) const;
    // Builds a path with the given function, then fills it and strokes its outline.
    void FillOutlined(const std::function<void(cairo_t*)>& path_, const Rgba& fill_, const Rgba& outline_,
                      double outlineWidth_) const;
    void Fill(const std::function<void(cairo_t*)>& path_, const Rgba& fill_) const;
    // A blurred-looking shadow: the same path filled several times, growing and fading.
    void SoftShadow(const std::function<void(cairo_t*)>& path_, double dx_, double dy_, double spread_,
                    const Rgba& color_) const;
    void VerticalGradient(double x_, double y_, double w_, double h_, const Rgba& top_,
                          const Rgba& bottom_) const;

    static void RoundedRect(cairo_t* cr_, double x_, double y_, double w_, double h_, double radius_);
    static void Ellipse(cairo_t* cr_, double cx_, double cy_, double rx_, double ry_);

private:
    cairo_t* _cr;
};

} // namespace artgen
