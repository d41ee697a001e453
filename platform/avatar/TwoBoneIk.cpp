#include "platform/avatar/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace platform::avatar {

using engine::Quat;
using engine::Vec3;

namespace {
// Any unit vector at right angles to `v` (unit).
Vec3 AnyPerpendicular(const Vec3& v) {
    const Vec3 other = std::abs(v.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    return Cross(v, other).Normalized();
}
} // namespace

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.LengthSquared() == 0 || b.LengthSquared() == 0) return Quat::Identity();
    const float d = std::clamp(Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Quat::Identity();
    const Vec3 axis = d < -0.999999f ? AnyPerpendicular(a) : Cross(a, b).Normalized();
    return Quat::AxisAngle(axis, std::acos(d) * engine::kRadToDeg);
}

TwoBoneSolution SolveTwoBone(const Vec3& root, const Vec3& middle, const Vec3& end, const Vec3& target,
                             const Vec3& pole) {
    const float upper = Distance(root, middle);
    const float lower = Distance(middle, end);
    TwoBoneSolution s{middle, end, false};
    if (upper < 1e-6f || lower < 1e-6f) return s;

    Vec3 toTarget = target - root;
    float reach = toTarget.Length();
    // With the target on the root, any direction will do: the limb's own.
    const Vec3 aim = reach > 1e-6f ? toTarget / reach : (end - root).Normalized();
    const float longest = upper + lower, shortest = std::abs(upper - lower);
    s.reached = reach <= longest + 1e-5f && reach >= shortest - 1e-5f;
    reach = std::clamp(reach, shortest + 1e-5f, longest - 1e-5f);

    // The bend: towards the pole, square to the aim; with the pole on the aim's line, the way the
    // limb bends now; with the limb straight too, any way.
    Vec3 bend = (pole - root) - aim * Dot(pole - root, aim);
    if (bend.LengthSquared() < 1e-10f) bend = (middle - root) - aim * Dot(middle - root, aim);
    bend = bend.LengthSquared() < 1e-10f ? AnyPerpendicular(aim) : bend.Normalized();

    // The law of cosines for the angle at the root.
    const float cosRoot =
        std::clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
    s.middle = root + aim * (upper * cosRoot) + bend * (upper * sinRoot);
    s.end = root + aim * reach;
    return s;
}

} // namespace platform::avatar
