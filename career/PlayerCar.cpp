/*
 * Tells the course's zones whether a collider belongs to the car driven on this device, by
 * climbing from the tagged body to the car root and checking its network sync there.
 */
#include "career/PlayerCar.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace PlayerCar {

engine::SceneObject* RootOfBody(const engine::Collider& collider) {
    const engine::SceneObject* body = collider.Owner();
    if (!body || body->Tag() != "Araba") return nullptr;
    engine::SceneObject* parent = body->Parent();
    return parent ? parent->Parent() : nullptr;
}

// Only an enabled sync with isMine false makes a car someone else's; isMine is not consulted while
// the sync is disabled.
bool IsThisPlayersRoot(const engine::SceneObject& carRoot) {
    const auto* sync = carRoot.GetComponent<platform::NetworkCarSync>();
    return !sync || !sync->enabled() || sync->isMine;
}

bool IsThisPlayers(const engine::Collider& collider) {
    const engine::SceneObject* root = RootOfBody(collider);
    return root && IsThisPlayersRoot(*root);
}

platform::VehicleController* ActiveVehicle() {
    auto* manager = platform::VehicleSceneManager::Instance();
    return manager ? manager->activePlayerVehicle.Get() : nullptr;
}

} // namespace PlayerCar
