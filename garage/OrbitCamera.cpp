/*
 * Places the camera each frame from the yaw and pitch in x_y, which SmoothRotator changes from
 * outside. Both start from the same angles, so the easing has nothing to cover until a drag.
 */
#include "garage/OrbitCamera.h"

#include <algorithm>

#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/SmoothRotator.h"

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // With limits -20 and 80, an angle of -370 first becomes -10 and stays there; without the turn
    // it would end at -20.
    return std::clamp(angle, min, max);
}

// Starts from wherever the scene placed the camera, so the first drag does not jump.
void OrbitCamera::OnFirstFrame() {
    const engine::Vec3 euler = Owner()->WorldRotation().ToEuler();
    x_y = {euler.y, euler.x};
    if (SmoothRotator* rotator = SR.Get()) rotator->m_x_y = x_y;
}

void OrbitCamera::OnFrame() {
    engine::SceneObject* target = Target.Get();
    if (!target) return;
    x_y.y = ClampAngle(x_y.y, yMinLimit, yMaxLimit);
    const engine::Quat rotation = engine::Quat::Euler(x_y.y, x_y.x, 0);
    Owner()->SetWorldRotation(rotation);
    // The offset points backwards along the camera's own view axis, which keeps the target in the
    // centre.
    Owner()->SetWorldPosition(target->WorldPosition() + rotation * engine::Vec3{0, 0, -Distance});
}

REFLECT_TYPE(OrbitCamera) {
    FIELD(Target);
    FIELD(Distance);
    FIELD(Height);
    FIELD(_speed);
    FIELD(xSpeed);
    FIELD(ySpeed);
    FIELD(yMinLimit);
    FIELD(yMaxLimit);
    FIELD(distanceMin);
    FIELD(distanceMax);
    FIELD(x_y);
    FIELD(SR);
}
