#include "TestAreaSpawner.h"

#include "core/PrefsKeys.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"
#include "scene/ResourceLibrary.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

void TestAreaSpawner::OnFirstFrame() {
    int car = engine::PrefsStore::Instance().GetInt(Keys::currentSelectedCar);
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
    if (controller) controller->StartEngine();
    engine::Log::Info("Test area: driving " + resource);
}

REFLECT_TYPE(TestAreaSpawner) { FIELD(spawnedCar); }
