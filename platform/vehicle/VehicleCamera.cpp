#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace platform {

using engine::Vec3;

namespace {

// A car with no wheels to ask (a prop the camera was pointed at) counts as on the ground.
bool OnTheGround(const VehicleController& car) {
    bool anyWheel = false;
    for (const auto& ref : car.allWheelColliders) {
        const WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        anyWheel = true;
        if (wheel->isGrounded()) return true;
    }
    return !anyWheel;
}

} // namespace

void VehicleCamera::SetTarget(engine::SceneObject* car) {
    target = car;
    snapped_ = false;
    airTime_ = 0;
}

float VehicleCamera::WantedFieldOfView() const {
    const engine::SceneObject* car = target.Get();
    const VehicleController* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    if (!controller) return fovAtRest;
    const float fov = SpeedFieldOfView(controller->speed, controller->maxspeed, fovAtRest, fovAtTopSpeed);
    return fov + (controller->IsBoosting() ? fovWhileBoosting : 0.0f);
}

void VehicleCamera::OnLateFrame() {
    engine::SceneObject* car = target.Get();
    if (!car) return;
    const float dt = engine::World::Current().time().unscaledDeltaTime;
    engine::SceneObject* self = Owner();
    // The shake is laid over the steady follow, never fed back into it; a camera put somewhere
    // else by the game since the last frame follows from there.
    if ((self->WorldPosition() - shownPlace_).LengthSquared() > 1e-6f || !snapped_) steadyPlace_ = self->WorldPosition();
    // Follow the car's heading on the ground plane, so jumps and rolls do not spin the view.
    Vec3 heading = car->Forward();
    heading.y = 0;
    heading = heading.LengthSquared() > 1e-4f ? heading.Normalized() : Vec3::Forward();
    const Vec3 wanted = car->WorldPosition() - heading * distance + Vec3::Up() * height;
    if ((steadyPlace_ - wanted).LengthSquared() > snapDistance * snapDistance) snapped_ = false;
    const float follow = snapped_ ? 1 - std::exp(-positionDamping * dt) : 1.0f;
    steadyPlace_ = engine::Lerp(steadyPlace_, wanted, follow);
    const Vec3 aim = car->WorldPosition() + Vec3::Up() * lookAhead - steadyPlace_;
    const engine::Quat look = engine::Quat::LookRotation(aim);
    const float turn = snapped_ ? 1 - std::exp(-rotationDamping * dt) : 1.0f;
    self->SetWorldRotation(engine::Quat::Slerp(self->WorldRotation(), look, std::clamp(turn, 0.0f, 1.0f)));
    const bool cut = !snapped_;
    snapped_ = true;

    SayLanding(dt);
    const Vec3 wobble = shake.Offset();
    shownPlace_ = steadyPlace_ + self->Right() * wobble.x + Vec3::Up() * wobble.y;
    self->SetWorldPosition(shownPlace_);
    if (cut) {
        if (auto* camera = self->GetComponent<engine::Camera>()) camera->fieldOfView = WantedFieldOfView();
    } else {
        Widen(dt);
    }
}

// A touch-down after long enough in the air kicks the shake, harder the longer the fall.
void VehicleCamera::SayLanding(float dt) {
    shake.Update(dt);
    const engine::SceneObject* car = target.Get();
    const VehicleController* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    if (!controller) return;
    if (!OnTheGround(*controller)) {
        airTime_ += dt;
        return;
    }
    if (airTime_ >= landingAirTime) shake.Kick(std::min(1.0f, 0.35f + airTime_ / 2.0f));
    airTime_ = 0;
}

void VehicleCamera::Widen(float dt) {
    auto* camera = Owner()->GetComponent<engine::Camera>();
    if (!camera) return;
    const float ease = 1 - std::exp(-fovDamping * dt);
    camera->fieldOfView += (WantedFieldOfView() - camera->fieldOfView) * ease;
}

REFLECT_TYPE(VehicleCamera) {
    FIELD(target);
    FIELD(distance);
    FIELD(height);
    FIELD(lookAhead);
    FIELD(positionDamping);
    FIELD(rotationDamping);
    FIELD(snapDistance);
    FIELD(fovAtRest);
    FIELD(fovAtTopSpeed);
    FIELD(fovWhileBoosting);
    FIELD(fovDamping);
    FIELD(landingAirTime);
}

} // namespace platform
