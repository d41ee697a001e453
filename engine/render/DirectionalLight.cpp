/*
 * Gives the light's direction from its object's forward axis, falling back to straight down when
 * it has no object.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Vec3 DirectionalLight::Direction() const {
    const SceneObject* o = Owner();
    return o ? o->Forward().Normalized() : Vec3{0, -1, 0};
}

REFLECT_TYPE(DirectionalLight) {
    FIELD(color);
    FIELD(intensity);
    FIELD(ambientColor);
}

} // namespace engine
