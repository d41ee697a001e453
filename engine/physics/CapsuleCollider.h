#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes. `height` is end to end, caps included, and never
// shorter than the diameter.
class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    Vec3 center;         // object-local, scaled with the object
    float radius = 0.5f; // metres before scale (the largest of the two cross axes' scales)
    float height = 2.0f; // metres before scale (the long axis' scale)
    int direction = Y;   // 0 X, 1 Y, 2 Z

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) override;
    Vec3 ShapeOrigin(const Vec3& scale) const override { return center.Scaled(scale); }
    Bounds LocalBounds(const Vec3& scale) const override;
    Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const override;
    Bounds ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;

private:
    struct Dimensions {
        Vec3 axis;       // unit, object frame
        float radius;    // metres
        float halfSpine; // centre to the centre of either cap, metres
    };
    Dimensions Measure(const Vec3& scale) const;
};

} // namespace engine
