/*
 * Registers a type without fields, since it only marks an object.
 */
#include "Settings.h"

#include "reflect/TypeRegistry.h"

REFLECT_TYPE(Settings) {}
