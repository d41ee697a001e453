#include "platform/traffic/OnRails.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace platform::OnRails {

namespace {
constexpr float kAcceleration = 2.5f; // m/s², a calm driver's
constexpr float kBraking = 6.0f;      // m/s², firm but no emergency stop

void SetWheels(VehicleController& car, bool on) {
    for (const auto& ref : car.allWheelColliders)
        if (WheelCollider* wheel = ref.Get()) wheel->SetEnabled(on);
}
} // namespace

bool IsOn(const VehicleController& car) { return !car.enabled(); }

void PutOn(VehicleController& car) {
    if (IsOn(car)) return;
    if (engine::Rigidbody* body = car.Body()) body->isKinematic = true;
    // Out of earshot anyway; the controller starts the note again once it drives.
    if (engine::AudioSource* note = car.engineSound.Get()) note->Stop();
    car.SetEnabled(false);
    SetWheels(car, false);
}

void TakeOff(VehicleController& car, float metresPerSecond) {
    if (!IsOn(car)) return;
    car.SetEnabled(true);
    SetWheels(car, true);
    if (engine::Rigidbody* body = car.Body()) {
        body->isKinematic = false;
        body->SetVelocity(car.Owner()->Forward() * metresPerSecond);
        body->SetAngularVelocity({});
    }
}

bool TakeOffWhenClear(VehicleController& car, float metresPerSecond) {
    if (!IsOn(car)) return true;
    const engine::SceneObject* self = car.Owner();
    engine::Rigidbody* own = car.Body();
    // The body's box, roughly: a car's length and width, up from its wheels.
    const auto near = engine::PhysicsWorld::Get().OverlapBox(self->TransformPoint({0, 0.8f, 0}), {1.0f, 0.5f, 2.4f},
                                                              self->WorldRotation());
    for (const engine::Collider* c : near) {
        const engine::Rigidbody* body = c->AttachedRigidbody();
        if (body && body != own && body->Owner()->GetComponent<VehicleController>()) return false;
    }
    TakeOff(car, metresPerSecond);
    return true;
}

void Roll(VehicleController& car, LaneFollower& way, float& metresPerSecond, float wanted, float dt, float height) {
    if (!way.Started()) return;
    metresPerSecond = wanted > metresPerSecond ? std::min(wanted, metresPerSecond + kAcceleration * dt)
                                               : std::max(wanted, metresPerSecond - kBraking * dt);
    metresPerSecond = std::max(0.0f, metresPerSecond);
    way.Advance(metresPerSecond * dt);
    const engine::Vec3 at = way.Graph()->PointAt(way.Lane(), way.S());
    // Facing a little ahead, so it turns through a bend as a car does rather than at the corners.
    engine::Vec3 ahead = (way.PointAhead(2.5f) - at).Horizontal();
    if (ahead.LengthSquared() < 1e-4f) ahead = way.Graph()->DirectionAt(way.Lane(), way.S());
    car.speed = metresPerSecond * 3.6f;
    // A car standing at a light is not moved at all: each move is a body the physics looks at.
    if (metresPerSecond <= 0) return;
    if (engine::Rigidbody* body = car.Body()) {
        body->MovePosition(at + engine::Vec3{0, height, 0});
        const engine::Quat facing = engine::Quat::LookRotation(ahead.Normalized());
        if (!(facing == car.Owner()->WorldRotation())) body->MoveRotation(facing);
    }
}

} // namespace platform::OnRails
