#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

using engine::Vec3;

void VehicleCamera::SetTarget(engine::SceneObject* car) {
    target = car;
    snapped_ = false;
}

void VehicleCamera::OnLateFrame() {
    engine::SceneObject* car = target.Get();
    if (!car) return;
    const float dt = engine::World::Current().time().unscaledDeltaTime;
    // Follow the car's heading on the ground plane, so jumps and rolls do not spin the view.
    Vec3 heading = car->Forward();
    heading.y = 0;
    heading = heading.LengthSquared() > 1e-4f ? heading.Normalized() : Vec3::Forward();
    const Vec3 wanted = car->WorldPosition() - heading * distance + Vec3::Up() * height;
    engine::SceneObject* self = Owner();
    if ((self->WorldPosition() - wanted).LengthSquared() > snapDistance * snapDistance) snapped_ = false;
    const float follow = snapped_ ? 1 - std::exp(-positionDamping * dt) : 1.0f;
    self->SetWorldPosition(engine::Lerp(self->WorldPosition(), wanted, follow));
    const Vec3 aim = car->WorldPosition() + Vec3::Up() * lookAhead - self->WorldPosition();
    const engine::Quat look = engine::Quat::LookRotation(aim);
    const float turn = snapped_ ? 1 - std::exp(-rotationDamping * dt) : 1.0f;
    self->SetWorldRotation(engine::Quat::Slerp(self->WorldRotation(), look, std::clamp(turn, 0.0f, 1.0f)));
    snapped_ = true;
}

REFLECT_TYPE(VehicleCamera) {
    FIELD(target);
    FIELD(distance);
    FIELD(height);
    FIELD(lookAhead);
    FIELD(positionDamping);
    FIELD(rotationDamping);
    FIELD(snapDistance);
}

} // namespace platform
