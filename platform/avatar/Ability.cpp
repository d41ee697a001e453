/*
 * Hands an ability's start and stop requests to its controller, whose checks decide; without one
 * they do nothing.
 */
#include "platform/avatar/Ability.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/AvatarController.h"

namespace platform::avatar {

AvatarController* Ability::Controller() const {
    return Owner() ? Owner()->GetComponentInParent<AvatarController>() : nullptr;
}

void Ability::StartAbility() {
    if (AvatarController* controller = Controller()) controller->TryStartAbility(*this);
}

// Not forced, so CanStopAbility is what gets asked and may keep it running.
void Ability::StopAbility() {
    if (AvatarController* controller = Controller()) controller->TryStopAbility(*this);
}

REFLECT_TYPE(Ability) {
    METHOD(StartAbility);
    METHOD(StopAbility);
}

} // namespace platform::avatar
