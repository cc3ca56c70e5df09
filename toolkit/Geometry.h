#pragma once
// Small value types of the UI: 2D vectors, rectangles in design units (y up), pivots and colours.

#include "engine/platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace toolkit
{

struct Vector2
{
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o_) const { return {x + o_.x, y + o_.y}; }
    constexpr Vector2 operator-(const Vector2& o_) const { return {x - o_.x, y - o_.y}; }
    constexpr Vector2 operator*(float s_) const { return {x * s_, y * s_}; }
    constexpr Vector2& operator+=(const Vector2& o_) { return *this = *this + o_; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned rectangle by its lower-left corner and size (y grows upward).
struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;

    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vector2 p_) const { return p_.x >= x && p_.x <= x + w && p_.y >= y && p_.y <= y + h; }
    bool operator==(const Rect&) const = default;
};

// Where a widget's own position sits on its rectangle.
enum class Pivot : uint8_t
{
    TOP_LEFT,
    TOP,
    TOP_RIGHT,
    LEFT,
    CENTER,
    RIGHT,
    BOTTOM_LEFT,
    BOTTOM,
    BOTTOM_RIGHT,
};

// The pivot as a fraction of the size: (0, 0) is the lower-left corner, (1, 1) the upper-right.
constexpr Vector2 PivotOffset(Pivot pivot_)
{
    const int column = static_cast<int>(pivot_) % 3;
    const int row = static_cast<int>(pivot_) / 3;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

constexpr engine::Color WHITE{255, 255, 255, 255};

// Component-wise product of two colours, as tints combine.
inline engine::Color Multiply(engine::Color a_, engine::Color b_)
{
    auto mul = [](uint8_t p_, uint8_t q_)
    {
        return static_cast<uint8_t>((p_ * q_ + 127) / 255);
    };
    return {mul(a_.r, b_.r), mul(a_.g, b_.g), mul(a_.b, b_.b), mul(a_.a, b_.a)};
}

inline uint8_t AlphaByte(float alpha_)
{
    return static_cast<uint8_t>(std::lround(std::clamp(alpha_, 0.0f, 1.0f) * 255.0f));
}

inline bool SameColor(engine::Color a_, engine::Color b_)
{
    return a_.r == b_.r && a_.g == b_.g && a_.b == b_.b && a_.a == b_.a;
}

} // namespace toolkit
