/*
 * Registers the type with its interaction id for access by name.
 */
#include "platform/avatar/Interactable.h"

#include "engine/reflect/TypeRegistry.h"

namespace platform::avatar {

REFLECT_TYPE(Interactable) { FIELD(interactionId); }

} // namespace platform::avatar
