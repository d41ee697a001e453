/*
 * Registers the marker's goal as a field for scene data.
 */
#include "platform/avatar/IkTargetMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace platform::avatar {

REFLECT_TYPE(IkTargetMarker) { FIELD(goal); }

} // namespace platform::avatar
