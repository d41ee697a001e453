/*
 * Lets scene data set the rim's colour and width.
 */
#include "engine/render/Outline.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Outline) {
    FIELD(color);
    FIELD(width);
}

} // namespace engine
