#pragma once
#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion. Euler angles are in degrees and apply roll (Z), then pitch (X), then yaw (Y).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {}; }
    static Quat AxisAngle(const Vec3& axis, float degrees);
    static Quat Euler(const Vec3& degrees);
    static Quat Euler(float pitchX, float yawY, float rollZ) { return Euler(Vec3{pitchX, yawY, rollZ}); }
    // Rotation whose forward (Z) axis points along `forward`, keeping `up` as close as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat Slerp(const Quat& a, const Quat& b, float t);

    Vec3 ToEuler() const; // degrees, each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const; // rotates v
    bool operator==(const Quat&) const = default;

    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
};

float AngleBetween(const Quat& a, const Quat& b); // degrees
inline bool IsFinite(const Quat& q) { return IsFinite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w); }

} // namespace engine
