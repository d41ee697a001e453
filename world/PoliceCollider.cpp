/*
 * Registers the marker with its one field; it runs no logic.
 */
#include "world/PoliceCollider.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(PoliceCollider) { FIELD(CarCustomizer); }
