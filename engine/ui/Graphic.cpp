/*
 * Reflects the color and raycastTarget fields that drawing widgets share.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Graphic) {
    FIELD(color);
    FIELD(raycastTarget);
}

} // namespace engine
