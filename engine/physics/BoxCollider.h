#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box aligned with its object, `size` metres across before the object's scale.
class BoxCollider : public Collider {
public:
    Vec3 center;            // object-local, scaled with the object
    Vec3 size = Vec3::One();

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) override;
    Vec3 ShapeOrigin(const Vec3& scale) const override { return center.Scaled(scale); }
    Bounds LocalBounds(const Vec3& scale) const override;
    Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const override;

private:
    Vec3 HalfExtents(const Vec3& scale) const;
};

} // namespace engine
