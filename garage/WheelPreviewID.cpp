/*
 * Registers the wheel number and its two accessors for reflection.
 */
#include "garage/WheelPreviewID.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(WheelPreviewID) {
    FIELD(wheel_id);
    METHOD(SetWheelID);
    METHOD(GetWheelID);
}
