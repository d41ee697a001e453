/*
 * Reflects showMaskGraphic, the one setting a mask declares itself.
 */
#include "engine/ui/Mask.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

REFLECT_TYPE(Mask) { FIELD(showMaskGraphic); }

} // namespace engine
