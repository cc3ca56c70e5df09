#pragma once
// Vectors and affine transforms for the scene tree. Rotations are Euler angles in degrees, applied
// about z, then x, then y, so a rotation about y alone turns a flat widget edge-on.

#include <cmath>

namespace engine
{

struct Vector3
{
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector3 operator+(const Vector3& o_) const { return {x + o_.x, y + o_.y, z + o_.z}; }
    constexpr Vector3 operator-(const Vector3& o_) const { return {x - o_.x, y - o_.y, z - o_.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s_) const { return {x * s_, y * s_, z * s_}; }
    constexpr Vector3 operator/(float s_) const { return {x / s_, y / s_, z / s_}; }
    constexpr Vector3& operator+=(const Vector3& o_) { return *this = *this + o_; }
    constexpr Vector3& operator-=(const Vector3& o_) { return *this = *this - o_; }
    constexpr bool operator==(const Vector3& o_) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(const Vector3& a_, const Vector3& b_) { return (a_ - b_).Length(); }
    static constexpr Vector3 Lerp(const Vector3& a_, const Vector3& b_, float t_)
    {
        return a_ + (b_ - a_) * t_;
    }
    // Component-wise product, as scales combine.
    static constexpr Vector3 Scale(const Vector3& a_, const Vector3& b_)
    {
        return {a_.x * b_.x, a_.y * b_.y, a_.z * b_.z};
    }
};

// A 3x3 linear part and a translation: point' = linear * point + translation.
struct Affine3
{
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    static Affine3 Identity() { return {}; }
    // translation * rotation * scale, the local transform of a scene object.
    static Affine3 FromTRS(const Vector3& position_, const Vector3& eulerDegrees_, const Vector3& scale_);

    Affine3 operator*(const Affine3& o_) const;
    Vector3 TransformPoint(const Vector3& p_) const;
    Vector3 TransformVector(const Vector3& v_) const;
    // The inverse; a singular transform (a zero scale) has none and gives the zero transform.
    Affine3 Inverse() const;
};

} // namespace engine
