/*
 * Gives a sphere its Bullet shape, bounds and nearest point, all sized through ScaledRadius so
 * that they agree under any object scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeMargins.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

float SphereCollider::ScaledRadius(const Vec3& s) const {
    // A Bullet sphere has a single radius, so the largest axis wins. Radius 0.5 at scale (1, -3,
    // 2) gives 1.5; the absolute values keep mirroring from making it negative.
    return std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Collider::ShapeKey SphereCollider::CurrentShapeKey() const { return {{center.x, center.y, center.z, radius}}; }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale, bool) {
    // Only the Bullet shape gets the minimum size; bounds and nearest points keep the real radius,
    // even zero.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(scale), kMinShapeExtent));
}

Bounds SphereCollider::LocalBounds(const Vec3& scale) const {
    const Vec3 o = ShapeOrigin(scale);
    const float r = ScaledRadius(scale);
    return {o - Vec3{r, r, r}, o + Vec3{r, r, r}};
}

Bounds SphereCollider::ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    // Rotation moves an offset centre but leaves the box size alone.
    const Vec3 c = position + rotation * ShapeOrigin(scale);
    const float r = ScaledRadius(scale);
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

Vec3 SphereCollider::ClosestPointLocal(const Vec3& p, const Vec3& scale) const {
    const Vec3 o = ShapeOrigin(scale);
    const float r = ScaledRadius(scale);
    const Vec3 d = p - o;
    const float len = d.Length();
    // Points inside come back unchanged, which also keeps a zero length out of the division.
    return len <= r ? p : o + d * (r / len);
}

REFLECT_TYPE(SphereCollider) {
    t.Base<Collider>();
    FIELD(center);
    FIELD(radius);
}

} // namespace engine
