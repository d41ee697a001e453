/*
 * Registers a type that exposes no fields or methods.
 */
#include "garage/GarageUIController.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(GarageUIController) {}
