#pragma once

namespace engine {
class Collider;
class SceneObject;
class Rigidbody;
} // namespace engine

namespace platform {
class VehicleController;
}

// How the course's zones recognise the car this device drives.
namespace PlayerCar {

// The car root of a body collider tagged "Araba" (its parent's parent), or null for anything else.
engine::SceneObject* RootOfBody(const engine::Collider& collider);

// True for the body collider of this device's car: its sync is disabled (single play), reports
// it as ours, or is missing (a car set up for single play only).
bool IsThisPlayers(const engine::Collider& collider);
bool IsThisPlayersRoot(const engine::SceneObject& carRoot);

// The scene's active player vehicle, or null.
platform::VehicleController* ActiveVehicle();

} // namespace PlayerCar
