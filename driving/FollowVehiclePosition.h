#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

namespace engine {
class Rigidbody;
}

// The seat-follow object the seated avatar rides on: a kinematic body that keeps to the car's
// seat point and turns, about the vertical only, to face the car's look point. Once its car is
// gone it goes too.
class FollowVehiclePosition : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> positionToFollow; // the driver rig's seat point
    engine::Ref<engine::SceneObject> lookPosition;     // the point the seated avatar faces
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Vec3 m_rotateVector3;                      // the last look-at point

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};
