/*
 * Hands over the drag summed since the last call, then zeroes it.
 */
#include "platform/avatar/TouchPad.h"

#include "engine/reflect/TypeRegistry.h"

namespace platform::avatar {

engine::Vec3 TouchPad::TakeDrag() {
    const engine::Vec3 drag = drag_;
    drag_ = {};
    return drag;
}

REFLECT_TYPE(TouchPad) {}

} // namespace platform::avatar
