/*
 * Registers two marker fields for reflection and runs no logic.
 */
#include "ai/DrawGizmoHelper.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(DrawGizmoHelper) {
    FIELD(isShowing);
    FIELD(size);
}
