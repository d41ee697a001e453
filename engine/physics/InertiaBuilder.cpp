/*
 * Combines the shapes of a body into one set of inertia moments for a total mass of 1. Add records
 * each shape's volume, own inertia and placement, and UnitInertia shares the mass out by volume
 * and sums the parts. Moments are taken about the origin of the positions given to Add.
 */
#include "engine/physics/InertiaBuilder.h"

#include <numbers>

#include "engine/physics/BulletMath.h"

namespace engine {

float InertiaBuilder::VolumeOf(const btCollisionShape& shape) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape&>(shape).getRadius();
        return 4.0f / 3.0f * pi * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const float r = capsule.getRadius(), h = capsule.getHalfHeight();
        // The half height leaves out the caps, so this is a cylinder plus one sphere: radius 0.5
        // and half height 0.5 give 0.785 + 0.524.
        return pi * r * r * 2.0f * h + 4.0f / 3.0f * pi * r * r * r;
    }
    // Other shapes count as their bounding box, which overstates anything that does not fill it.
    default: {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 s = hi - lo;
        return s.x() * s.y() * s.z();
    }
    }
}

void InertiaBuilder::Add(const btCollisionShape& shape, const Vec3& position, const Quat& rotation) {
    Part part;
    part.volume = VolumeOf(shape);
    // Computed for mass 1, so UnitInertia can simply multiply by the part's share.
    shape.calculateLocalInertia(1.0f, part.inertia);
    part.basis = btMatrix3x3(bt::ToBt(rotation));
    part.offset = bt::ToBt(position);
    parts_.push_back(part);
}

Vec3 InertiaBuilder::UnitInertia() const {
    if (parts_.empty()) return {0.1f, 0.1f, 0.1f};
    float total = 0;
    for (const Part& p : parts_) total += p.volume;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& p : parts_) {
        // Equal shares avoid dividing by zero when no part has volume.
        const float m = total > 0 ? p.volume / total : 1.0f / float(parts_.size());
        const btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(p.inertia * m);
        // Turns the part's diagonal tensor from its own axes into the common ones.
        const btMatrix3x3 turned = p.basis * local * p.basis.transpose();
        const btVector3& d = p.offset;
        const float d2 = d.length2();
        // Parallel axes: m (|d|² E - d dᵀ).
        const btMatrix3x3 shift(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),
                                -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),
                                -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
        // Two equal parts at x = 1 and x = -1 add nothing about x and 0.5 each about y and z.
        for (int r = 0; r < 3; ++r) tensor[r] += turned[r] + shift[r];
    }
    return {tensor[0][0], tensor[1][1], tensor[2][2]};
}

} // namespace engine
