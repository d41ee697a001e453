#pragma once
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Inertia of a body made of several solid shapes of one density, about its centre of mass.
class InertiaBuilder {
public:
    // A shape placed at `position` (from the centre of mass) turned by `rotation`.
    void Add(const btCollisionShape& shape, const Vec3& position, const Quat& rotation);
    // Principal moments per kilogram along the body's axes, kg·m²/kg. Bullet keeps a diagonal
    // tensor, so products of inertia from off-axis parts are dropped. A body with no shapes gets
    // the inertia of a one-metre ball.
    Vec3 UnitInertia() const;

private:
    struct Part {
        float volume;       // m³
        btVector3 inertia;  // per kilogram, in the shape's frame
        btMatrix3x3 basis;
        btVector3 offset;
    };
    static float VolumeOf(const btCollisionShape& shape);
    std::vector<Part> parts_;
};

} // namespace engine
