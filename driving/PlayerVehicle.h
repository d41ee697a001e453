#pragma once

namespace engine {
class SceneObject;
}
namespace platform {
class VehicleController;
class NetworkCarSync;
}

// The car this device drives, as the scene's vehicle manager knows it, and what the in-car
// controls ask of it.
namespace PlayerVehicle {

// Null while the scene has no vehicle manager or no car is registered yet.
platform::VehicleController* Active();
// The car's online sync, or null for a car without one.
platform::NetworkCarSync* SyncOf(const engine::SceneObject* car);
// True when the car's online sync runs and another player owns the car: such a copy follows
// its owner and the local controls leave it alone.
bool OwnedByAnotherPlayer(const engine::SceneObject* car);
bool OwnedByAnotherPlayer(const platform::NetworkCarSync* sync);
// True while playing online (the store's "isMultiplayer" is not 0).
bool PlayingOnline();

} // namespace PlayerVehicle
