/*
 * Turns a camera's fields and its object's pose into view and projection matrices, and picks the
 * camera that draws.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
    const SceneObject* o = Owner();
    if (!o) return Mat4::Identity();
    // Position and rotation alone are inverted, so the object's scale never reaches the view.
    return Mat4::InverseRigid(o->WorldPosition(), o->WorldRotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Guard against data that would make the projection singular.
    const float nearM = std::max(nearClip, 1e-4f);
    // With near 0.3 and far 0.1 this gives 0.3003, which keeps far beyond near.
    const float farM = std::max(farClip, nearM * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return Mat4::Perspective(fov, aspect > 0 ? aspect : 1.0f, nearM, farM);
}

Camera* Camera::FindActive(World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.ActiveComponents<Camera>()) {
        if (!c->IsLive()) continue;
        // Strictly greater keeps the first camera on a tie; the null test lets a negative depth
        // win.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

REFLECT_TYPE(Camera) {
    FIELD(fieldOfView);
    FIELD(nearClip);
    FIELD(farClip);
    FIELD(depth);
    FIELD(clearColor);
}

} // namespace engine
