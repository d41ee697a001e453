#include "render/Outline.h"

#include "reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Outline) {
    FIELD(color);
    FIELD(width);
}

} // namespace engine
