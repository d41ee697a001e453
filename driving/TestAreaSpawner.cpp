/*
 * Does all its work at the first frame: the stored car number picks a resource, a copy is made for
 * this spawn point, and the vehicle manager registers it and gives it control before its engine
 * starts.
 */
#include "driving/TestAreaSpawner.h"

#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

void TestAreaSpawner::OnFirstFrame() {
    int car = engine::PrefsStore::Instance().GetInt(Keys::currentSelectedCar);
    // Cars are numbered 1 to 8; a stored 0 or 9 falls back to car 1.
    if (car < 1 || car > 8) car = 1;
    const std::string resource = Keys::WithNumber("Golf-", car);
    engine::SceneObject* spawned = engine::World::Current().Resources().Instantiate(resource, Owner());
    if (!spawned) return;
    spawnedCar = spawned;
    auto* controller = spawned->GetComponent<platform::VehicleController>();
    if (auto* scene = platform::VehicleSceneManager::Instance(); scene && controller) {
        scene->RegisterPlayerVehicle(controller);
        scene->SetControl(controller, true);
    }
    // Outside the manager check on purpose of order: the engine needs only the controller, so it
    // starts even in a scene without a manager.
    if (controller) controller->StartEngine();
    engine::Log::Info("Test area: driving " + resource);
}

REFLECT_TYPE(TestAreaSpawner) { FIELD(spawnedCar); }
