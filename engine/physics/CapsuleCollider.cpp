/*
 * Resolves an axis, radius and height into a capsule and answers shape, bounds and nearest-point
 * requests from it. Measure applies scale and limits once, so the Bullet shape and the geometric
 * answers agree on the dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeMargins.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CapsuleCollider::Dimensions CapsuleCollider::Measure(const Vec3& scale) const {
    // An out-of-range direction is clamped so that it can index s; BuildShape clamps the same way.
    const int axis = std::clamp(direction, 0, 2);
    const float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    Dimensions d;
    d.axis = axis == X ? Vec3::Right() : axis == Y ? Vec3::Up() : Vec3::Forward();
    d.radius = std::max(std::abs(radius) * radial, kMinShapeExtent);
    // Keeps halfSpine from going negative. Radius 0.5 and height 2 along Y at scale (1, 2, 3) give
    // radius 1.5, length 4 and halfSpine 0.5.
    const float length = std::max(std::abs(height) * s[axis], 2 * d.radius);
    d.halfSpine = length * 0.5f - d.radius;
    return d;
}

Collider::ShapeKey CapsuleCollider::CurrentShapeKey() const {
    return {{center.x, center.y, center.z, radius, height, float(direction)}};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale, bool) {
    const Dimensions d = Measure(scale);
    // Bullet's capsule height runs between the cap centres, so the caps are left out.
    const float spine = 2 * d.halfSpine;
    switch (std::clamp(direction, 0, 2)) {
    case X: return std::make_unique<btCapsuleShapeX>(d.radius, spine);
    case Z: return std::make_unique<btCapsuleShapeZ>(d.radius, spine);
    default: return std::make_unique<btCapsuleShape>(d.radius, spine);
    }
}

Bounds CapsuleCollider::LocalBounds(const Vec3& scale) const {
    const Dimensions d = Measure(scale);
    const Vec3 o = ShapeOrigin(scale);
    const Vec3 e = Vec3{d.radius, d.radius, d.radius} + d.axis * d.halfSpine;
    return {o - e, o + e};
}

// Only the spine is turned, because the caps reach the same distance in every direction. A default
// capsule tilted 45 degrees about Z extends 0.854 in x, where its turned local box would extend
// 1.06.
Bounds CapsuleCollider::ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    const Dimensions d = Measure(scale);
    const Vec3 c = position + rotation * ShapeOrigin(scale);
    const Vec3 spine = rotation * d.axis * d.halfSpine;
    const Vec3 e{std::abs(spine.x) + d.radius, std::abs(spine.y) + d.radius, std::abs(spine.z) + d.radius};
    return {c - e, c + e};
}

Vec3 CapsuleCollider::ClosestPointLocal(const Vec3& p, const Vec3& scale) const {
    const Dimensions d = Measure(scale);
    const Vec3 o = ShapeOrigin(scale);
    const float along = std::clamp(Dot(p - o, d.axis), -d.halfSpine, d.halfSpine);
    const Vec3 onSpine = o + d.axis * along;
    const Vec3 out = p - onSpine;
    const float len = out.Length();
    // A point on the spine has length 0 and returns here, so the division never sees zero.
    return len <= d.radius ? p : onSpine + out * (d.radius / len);
}

REFLECT_TYPE(CapsuleCollider) {
    t.Base<Collider>();
    FIELD(center);
    FIELD(radius);
    FIELD(height);
    FIELD(direction);
}

} // namespace engine
