/*
 * Registers the panel reference so that scene data can fill it in.
 */
#include "driving/WaterDetect.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(WaterDetect) { FIELD(DenizeDustunPanel); }
