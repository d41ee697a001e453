/*
 * Answers each question afresh from the vehicle manager, the car's components or the stored
 * preferences, and keeps no state of its own. The ownership test on a car goes through its sync,
 * so a null car or one without a sync counts as not owned by another player.
 */
#include "driving/PlayerVehicle.h"

#include "driving/DrivingKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace PlayerVehicle {

platform::VehicleController* Active() {
    platform::VehicleSceneManager* manager = platform::VehicleSceneManager::Instance();
    return manager ? manager->activePlayerVehicle.Get() : nullptr;
}

platform::NetworkCarSync* SyncOf(const engine::SceneObject* car) {
    return car ? car->GetComponent<platform::NetworkCarSync>() : nullptr;
}

bool OwnedByAnotherPlayer(const engine::SceneObject* car) { return OwnedByAnotherPlayer(SyncOf(car)); }

// A sync that is switched off has no say: even with isMine false, its car is treated as a local
// one.
bool OwnedByAnotherPlayer(const platform::NetworkCarSync* sync) { return sync && sync->enabled() && !sync->isMine; }

bool PlayingOnline() { return engine::PrefsStore::Instance().GetInt(DrivingKeys::isMultiplayer) != 0; }

} // namespace PlayerVehicle
