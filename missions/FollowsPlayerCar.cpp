#include "missions/FollowsPlayerCar.h"

#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

// The car is chosen before the scene loads and stays for the scene.
void FollowsPlayerCar::OnFirstFrame() {
    driven_ = engine::PrefsStore::Instance().GetInt(Keys::currentSelectedCar) == carNumber;
}

// The scorers show their label when they start; only the driven car's stays up.
void FollowsPlayerCar::OnFrame() {
    engine::SceneObject* label = carLabel.Get();
    if (label && label->activeSelf() != driven_) label->SetActive(driven_);
}

void FollowsPlayerCar::OnPhysicsStep() {
    if (!driven_) return;
    platform::VehicleSceneManager* manager = platform::VehicleSceneManager::Instance();
    platform::VehicleController* car = manager ? manager->activePlayerVehicle.Get() : nullptr;
    if (!car) return; // not spawned yet, or gone with its scene
    Owner()->SetWorldPosition(car->Owner()->WorldPosition());
    Owner()->SetWorldRotation(car->Owner()->WorldRotation());
}

REFLECT_TYPE(FollowsPlayerCar) {
    FIELD(carNumber);
    FIELD(carLabel);
}
