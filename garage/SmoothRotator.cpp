#include "garage/SmoothRotator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/OrbitCamera.h"

// One pixel of drag is one degree. Sideways turns the yaw with the finger; screen y grows
// downwards, so a drag upwards (negative y) lowers the pitch and the camera comes down to
// look across the car.
void SmoothRotator::OnDragged(const engine::PointerEvent& drag) {
    m_x_y.x += drag.delta.x;
    m_x_y.y += drag.delta.y;
}

void SmoothRotator::OnFrame() {
    OrbitCamera* camera = camScript.Get();
    if (!camera) return;
    const float t = std::clamp(engine::World::Current().time().deltaTime * Speed, 0.0f, 1.0f);
    camera->x_y = camera->x_y + (m_x_y - camera->x_y) * t;
}

REFLECT_TYPE(SmoothRotator) {
    FIELD(camScript);
    FIELD(m_x_y);
    FIELD(Speed);
}
