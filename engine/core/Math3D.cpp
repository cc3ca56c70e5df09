/*
 * Builds, combines, applies and inverts the affine transforms that take scene objects from local
 * to world space. FromTRS makes a transform, operator* chains two, and TransformPoint and
 * TransformVector apply one. Composition and inversion use those last two to work out their own
 * translation.
 */
#include "engine/core/Math3D.h"

#include <numbers>

namespace engine
{

namespace
{

using Mat3 = float[3][3];

// out_ must not be the same matrix as a_ or b_: it is written while both are still being read.
void Multiply(const Mat3& a_, const Mat3& b_, Mat3& out_)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out_[r][c] = a_[r][0] * b_[0][c] + a_[r][1] * b_[1][c] + a_[r][2] * b_[2][c];
}

} // namespace

Affine3 Affine3::FromTRS(const Vector3& position_, const Vector3& eulerDegrees_, const Vector3& scale_)
{
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    Affine3 result;
    result.t = position_;
    // Without rotation the matrix is just the scale on the diagonal, so the trigonometry is
    // skipped; the other entries keep their identity zeros.
    if (eulerDegrees_.x == 0 && eulerDegrees_.y == 0 && eulerDegrees_.z == 0)
    {
        result.m[0][0] = scale_.x;
        result.m[1][1] = scale_.y;
        result.m[2][2] = scale_.z;
        return result;
    }
    const float cx = std::cos(eulerDegrees_.x * toRadians), sx = std::sin(eulerDegrees_.x * toRadians);
    const float cy = std::cos(eulerDegrees_.y * toRadians), sy = std::sin(eulerDegrees_.y * toRadians);
    const float cz = std::cos(eulerDegrees_.z * toRadians), sz = std::sin(eulerDegrees_.z * toRadians);
    const Mat3 rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const Mat3 ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const Mat3 rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    Mat3 yx, rotation;
    // The product is ry * rx * rz, and the rightmost factor acts first. With y at 90 degrees
    // alone, (1, 0, 0) becomes (0, 0, -1).
    Multiply(ry, rx, yx);
    Multiply(yx, rz, rotation);
    // Scaling columns rather than rows applies the scale before the rotation, along the object's
    // own axes.
    for (int r = 0; r < 3; ++r)
    {
        result.m[r][0] = rotation[r][0] * scale_.x;
        result.m[r][1] = rotation[r][1] * scale_.y;
        result.m[r][2] = rotation[r][2] * scale_.z;
    }
    return result;
}

Affine3 Affine3::operator*(const Affine3& o_) const
{
    Affine3 result;
    Multiply(m, o_.m, result.m);
    // The right-hand transform acts first, so its origin is carried through this one as a point.
    result.t = TransformPoint(o_.t);
    return result;
}

Vector3 Affine3::TransformPoint(const Vector3& p_) const
{
    return TransformVector(p_) + t;
}

Vector3 Affine3::TransformVector(const Vector3& v_) const
{
    return {m[0][0] * v_.x + m[0][1] * v_.y + m[0][2] * v_.z,
            m[1][0] * v_.x + m[1][1] * v_.y + m[1][2] * v_.z,
            m[2][0] * v_.x + m[2][1] * v_.y + m[2][2] * v_.z};
}

Affine3 Affine3::Inverse() const
{
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Affine3 result;
    // An overflowed or NaN determinant is treated like a zero one. The translation is already
    // zero, so the result maps finite points to the origin.
    if (det == 0 || !std::isfinite(det))
    {
        for (auto& row : result.m)
            for (float& v : row)
                v = 0;
        return result;
    }
    const float inv = 1.0f / det;
    result.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    result.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    result.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    result.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    result.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    result.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    result.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    result.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    result.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // Needs the finished linear part. For scale 2 and translation 10 the inverse has scale 0.5 and
    // translation -5, taking 14 back to 2.
    result.t = -result.TransformVector(t);
    return result;
}

} // namespace engine
