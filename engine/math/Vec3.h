/*
 * Supplies the three-component vector that positions, directions, scales and Euler angles are
 * passed in. The operators return new values and only the compound assignments change their
 * object. Whatever needs a square root goes through Length, which is why Length, Normalized and
 * Distance are not constexpr while the plain arithmetic is. Quat.h also reaches std::isfinite
 * through the cmath include here.
 */
#pragma once
#include <cmath>

namespace engine {

// Y up, Z forward, X right; metres unless a name says otherwise.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not check for zero: dividing by 0 gives infinities or NaN, so Normalized tests the
    // length first.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison per component, with no tolerance; a vector holding NaN is not equal even to
    // itself.
    bool operator==(const Vec3&) const = default;

    // Component-wise product, for scales.
    constexpr Vec3 Scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // The part along the ground: y dropped.
    constexpr Vec3 Horizontal() const { return {x, 0, z}; }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    // Answers the zero vector for a length of 1e-9 or less, and for a NaN length because the
    // comparison fails. Callers such as Quat::LookRotation test for that zero to spot a direction
    // they cannot use.
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-9f ? *this / len : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
inline constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the arguments negates the result. With these axes Cross(Up(),
// Forward()) is Right().
inline constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
// Metres apart on the ground, heights left out.
inline float FlatDistance(const Vec3& a, const Vec3& b) { return (a - b).Horizontal().Length(); }
// t is not clamped, so values outside 0 to 1 extrapolate along the line.
inline constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace engine
