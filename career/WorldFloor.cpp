/*
 * On each physics step, compares the active player vehicle's height with floorHeight and puts the
 * vehicle back once it is lower. The pose saved when a vehicle is first seen serves as the
 * fallback when CheckPointManager gives no respawn target.
 */
#include "career/WorldFloor.h"

#include "career/CheckPointManager.h"
#include "career/PlayerCar.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"

namespace {
constexpr float kDropInM = 1.0f; // above the target, so the car settles onto the road
} // namespace

void WorldFloor::OnPhysicsStep() {
    platform::VehicleController* car = PlayerCar::ActiveVehicle();
    if (!car) return;
    engine::SceneObject* vehicle = car->Owner();
    // A different vehicle, such as one spawned later, replaces the saved pose, so the fallback
    // belongs to the current car. This comes before the height test because PutBack may need the
    // pose in the same step.
    if (seenCar_.Get() != vehicle) {
        seenCar_ = vehicle;
        seenPosition_ = vehicle->WorldPosition();
        seenRotation_ = vehicle->WorldRotation();
    }
    if (vehicle->WorldPosition().y < floorHeight) PutBack(*car);
}

void WorldFloor::PutBack(platform::VehicleController& car) {
    engine::SceneObject* vehicle = car.Owner();
    engine::SceneObject* target = CheckPointManager::RespawnTarget(*vehicle);
    const engine::Vec3 position = target ? target->WorldPosition() : seenPosition_;
    const engine::Quat rotation = target ? target->WorldRotation() : seenRotation_;
    vehicle->SetWorldPosition(position + engine::Vec3{0, kDropInM, 0});
    vehicle->SetWorldRotation(rotation);
    // Without this the car would keep its falling speed and spin after the move.
    if (engine::Rigidbody* body = car.Body()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    engine::Log::Info("WorldFloor: " + vehicle->Name() + " fell out of the world, back at " +
                      (target ? target->Name() : std::string("where it started")));
}

REFLECT_TYPE(WorldFloor) { FIELD(floorHeight); }
