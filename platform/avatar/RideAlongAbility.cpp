/*
 * Ties the ride's target to the ability's running state, so that setting one starts the other and
 * any stop drops the target.
 */
#include "platform/avatar/RideAlongAbility.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/AvatarController.h"

namespace platform::avatar {

void RideAlongAbility::SetTarget(engine::SceneObject* target) {
    if (!target) {
        ClearTarget();
        return;
    }
    // Stored before the start, so the target is already known while the ability starts; a refused
    // start takes it back.
    target_ = target;
    AvatarController* controller = Controller();
    if (!controller) return;
    if (!IsActive() && !controller->TryStartAbility(*this)) {
        target_.Reset();
        return;
    }
    controller->FollowRide();
}

void RideAlongAbility::ClearTarget() {
    target_.Reset();
    if (AvatarController* controller = Controller(); controller && IsActive()) controller->TryStopAbility(*this, true);
}

// Covers stops that don't come through ClearTarget.
void RideAlongAbility::AbilityStopped(bool) { target_.Reset(); }

REFLECT_TYPE(RideAlongAbility) {
    t.Base<Ability>();
    t.Method("SetTarget", &RideAlongAbility::SetTarget);
    METHOD(ClearTarget);
}

} // namespace platform::avatar
