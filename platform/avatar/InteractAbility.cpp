/*
 * Matches the ability to interactables by equal id, and registers that id alongside the fields of
 * Ability.
 */
#include "platform/avatar/InteractAbility.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/Interactable.h"

namespace platform::avatar {

bool InteractAbility::AcceptsInteractable(const Interactable& target) const {
    return target.interactionId == interactionId;
}

REFLECT_TYPE(InteractAbility) {
    t.Base<Ability>();
    FIELD(interactionId);
}

} // namespace platform::avatar
