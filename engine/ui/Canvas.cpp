/*
 * Computes the canvas's single scale factor and registers its fields for reflection.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
    return ScaleFor(referenceResolution, screenWidth, screenHeight);
}

float Canvas::ScaleFor(UiVec2 reference, float screenWidth, float screenHeight) {
    // A zero or negative side falls back on its own, which avoids dividing by it.
    const float width = reference.x > 0 ? reference.x : kDefaultReference.x;
    const float height = reference.y > 0 ? reference.y : kDefaultReference.y;
    // For a 1280x720 reference, a 1600x720 screen gives min(1.25, 1) = 1.
    return std::min(screenWidth / width, screenHeight / height);
}

REFLECT_TYPE(Canvas) {
    FIELD(referenceResolution);
    FIELD(sortOrder);
}

} // namespace engine
