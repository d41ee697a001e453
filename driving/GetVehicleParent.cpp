/*
 * Registers the car reference so that scene data can fill it in.
 */
#include "driving/GetVehicleParent.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(GetVehicleParent) { FIELD(VehicleParent); }
