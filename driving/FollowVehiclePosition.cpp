/*
 * Prepares a body that physics does not push at the first frame, then at each physics step turns
 * it toward the look point and moves it to the seat point. Whoever creates the object has to set
 * both points before its first physics step, since a missing one destroys it.
 */
#include "driving/FollowVehiclePosition.h"

#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

void FollowVehiclePosition::OnFirstFrame() {
    m_rigidbody = Owner()->GetComponent<engine::Rigidbody>();
    if (!m_rigidbody) return;
    m_rigidbody->isKinematic = true;
    m_rigidbody->useGravity = false;
    m_rigidbody->interpolation = engine::RigidbodyInterpolation::Interpolate;
    m_rigidbody->angularDrag = 0;
}

void FollowVehiclePosition::OnPhysicsStep() {
    if (!positionToFollow || !lookPosition) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    const engine::Vec3 at = Owner()->WorldPosition();
    const engine::Vec3 look = lookPosition->WorldPosition();
    // Taking the object's own height keeps the direction level, so the avatar never tips up or
    // down.
    m_rotateVector3 = {look.x, at.y, look.z};
    const engine::Vec3 facing = m_rotateVector3 - at;
    // With the look point straight above or below, the direction has no length and cannot be
    // normalized; the old rotation stays.
    if (facing.LengthSquared() > 1e-8f) Owner()->SetWorldRotation(engine::Quat::LookRotation(facing.Normalized()));
    Owner()->SetWorldPosition(positionToFollow->WorldPosition());
}

REFLECT_TYPE(FollowVehiclePosition) {
    FIELD(positionToFollow);
    FIELD(lookPosition);
    FIELD(m_rigidbody);
    FIELD(m_rotateVector3);
}
