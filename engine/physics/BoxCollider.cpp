/*
 * Turns a centre and size into a Bullet box, a bounding box and a nearest-point answer. All three
 * take their extents from HalfExtents, which applies the object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeMargins.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Mirrored scales are made positive: size 2 at scale -3 gives a half extent of 3. The clamps in
// ClosestPointLocal need this, as their lower bound must not exceed the upper.
Vec3 BoxCollider::HalfExtents(const Vec3& scale) const {
    const Vec3 s = size.Scaled(scale);
    return {std::abs(s.x) * 0.5f, std::abs(s.y) * 0.5f, std::abs(s.z) * 0.5f};
}

Collider::ShapeKey BoxCollider::CurrentShapeKey() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z}};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale, bool) {
    const Vec3 h = HalfExtents(scale);
    // A flattened axis is thickened for Bullet alone; LocalBounds and ClosestPointLocal keep the
    // real extent.
    const btVector3 half(std::max(h.x, kMinShapeExtent), std::max(h.y, kMinShapeExtent), std::max(h.z, kMinShapeExtent));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps a box's margin inside its extents; a thin box needs a thinner one.
    box->setMargin(ConvexMarginFor(std::min({half.x(), half.y(), half.z()})));
    return box;
}

Bounds BoxCollider::LocalBounds(const Vec3& scale) const {
    const Vec3 o = ShapeOrigin(scale), h = HalfExtents(scale);
    return {o - h, o + h};
}

Vec3 BoxCollider::ClosestPointLocal(const Vec3& p, const Vec3& scale) const {
    const Vec3 o = ShapeOrigin(scale), h = HalfExtents(scale);
    const Vec3 d = p - o;
    // For a unit cube at the origin, (2, 0.2, 0) gives (0.5, 0.2, 0).
    return o + Vec3{std::clamp(d.x, -h.x, h.x), std::clamp(d.y, -h.y, h.y), std::clamp(d.z, -h.z, h.z)};
}

REFLECT_TYPE(BoxCollider) {
    t.Base<Collider>();
    FIELD(center);
    FIELD(size);
}

} // namespace engine
