#include "missions/FollowsPlayerCar.h"

#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {
bool Driven(int carNumber) { return engine::PrefsStore::Instance().GetInt(Keys::currentSelectedCar) == carNumber; }
} // namespace

void FollowsPlayerCar::OnFrame() {
    engine::SceneObject* label = carLabel.Get();
    if (label && label->activeSelf() != Driven(carNumber)) label->SetActive(Driven(carNumber));
}

void FollowsPlayerCar::OnPhysicsStep() {
    if (!Driven(carNumber)) return;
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
