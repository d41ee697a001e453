#include "ui/Canvas.h"

#include "reflect/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFor(float screenHeight) const {
    return referenceResolution.y > 0 ? screenHeight / referenceResolution.y : screenHeight / kDefaultReferenceHeight;
}

REFLECT_TYPE(Canvas) {
    FIELD(referenceResolution);
    FIELD(sortOrder);
}

} // namespace engine
