#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box, metres: a mesh's extent in its own frame, or a collider's in the world.
// A default box is empty (min above max) and takes the first point it is grown by.
struct Bounds {
    Vec3 min{1, 1, 1};
    Vec3 max{-1, -1, -1};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3{} : max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Vec3& p) {
        if (IsEmpty()) {
            min = max = p;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }

    // The box around `local` (given in a frame at `position`, turned by `rotation`) in world space.
    static Bounds Transformed(const Bounds& local, const Vec3& position, const Quat& rotation) {
        const Vec3 c = rotation * local.Center() + position;
        const Vec3 e = local.Extents();
        const Vec3 ax = rotation * Vec3{1, 0, 0}, ay = rotation * Vec3{0, 1, 0}, az = rotation * Vec3{0, 0, 1};
        const Vec3 r{std::abs(ax.x) * e.x + std::abs(ay.x) * e.y + std::abs(az.x) * e.z,
                     std::abs(ax.y) * e.x + std::abs(ay.y) * e.y + std::abs(az.y) * e.z,
                     std::abs(ax.z) * e.x + std::abs(ay.z) * e.y + std::abs(az.z) * e.z};
        return {c - r, c + r};
    }
    // The box around `local`'s corners carried through `m`.
    static Bounds Transformed(const Bounds& local, const Mat4& m) {
        Bounds out;
        if (local.IsEmpty()) return out;
        for (int i = 0; i < 8; ++i)
            out.Encapsulate(m.TransformPoint({i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                                              i & 4 ? local.max.z : local.min.z}));
        return out;
    }
};

} // namespace engine
