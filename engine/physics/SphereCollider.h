#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale grows it by the largest axis.
class SphereCollider : public Collider {
public:
    Vec3 center;         // object-local, scaled with the object
    float radius = 0.5f; // metres before scale

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) override;
    Vec3 ShapeOrigin(const Vec3& scale) const override { return center.Scaled(scale); }
    Bounds LocalBounds(const Vec3& scale) const override;
    Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const override;
    Bounds ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;

private:
    float ScaledRadius(const Vec3& scale) const;
};

} // namespace engine
