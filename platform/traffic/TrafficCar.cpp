#include "platform/traffic/TrafficCar.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {
// Closing speed (m/s) of a knock that takes a car out of the traffic: a parking touch does not.
constexpr float kKnockOutSpeed = 3.0f;
}

void TrafficCar::OnImpact(const engine::Impact& impact) {
    if (hit || !impact.otherObject) return;
    // Only other cars knock it out; kerbs, posts and the ground do not.
    const engine::SceneObject* other = impact.otherObject;
    const auto* body = impact.otherCollider ? impact.otherCollider->AttachedRigidbody() : nullptr;
    const engine::SceneObject* carObject = body ? body->Owner() : other;
    if (!carObject->GetComponent<VehicleController>()) return;
    if (std::abs(engine::Dot(impact.relativeVelocity, impact.normal)) < kKnockOutSpeed) return;
    KnockOut();
}

void TrafficCar::KnockOut() {
    if (hit) return;
    hit = true;
    hitTime = float(engine::World::Current().time().time);
    if (VehicleController* car = controller.Get()) {
        // Its driver stalls and pulls the handbrake: it slides to a halt where physics takes it.
        car->throttleInput = car->brakeInput = car->steerInput = 0;
        car->handbrakeInput = 1;
        car->KillEngine();
    }
}

REFLECT_TYPE(TrafficCar) {
    FIELD(hit);
    FIELD(hitTime);
    FIELD(wantedKmh);
    FIELD(stopReason);
    FIELD(railSpeed);
    FIELD(railHeight);
}

} // namespace platform
