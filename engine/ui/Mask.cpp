#include "ui/Mask.h"

#include "reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Mask) { FIELD(showMaskGraphic); }

} // namespace engine
