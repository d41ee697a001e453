#include "ui/Graphic.h"

#include "reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Graphic) {
    FIELD(color);
    FIELD(raycastTarget);
}

} // namespace engine
