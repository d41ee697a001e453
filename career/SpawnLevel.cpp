#include "SpawnLevel.h"

#include <random>

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "core/World.h"
#include "core/WorldInstance.h"
#include "log/Log.h"
#include "net/NetworkRoom.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"
#include "scene/ResourceLibrary.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

namespace {

float PickOne(const float (&choices)[3]) {
    static std::mt19937 random{std::random_device{}()};
    return choices[std::uniform_int_distribution<int>(0, 2)(random)];
}
} // namespace

SpawnLevel* SpawnLevel::instance() {
    if (!engine::World::Exists()) return nullptr;
    return engine::WorldInstance<SpawnLevel>().Get();
}

void SpawnLevel::OnCreated() { engine::WorldInstance<SpawnLevel>() = this; }

void SpawnLevel::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

std::string SpawnLevel::CarResourceName() {
    return Keys::WithNumber("Golf-", engine::PrefsStore::Instance().GetInt(Keys::currentSelectedCar));
}

void SpawnLevel::OnActivated() {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    if (prefs.GetInt(Keys::isMultiplayer) != 0) return;
    SpawnPoint = Owner();
    const std::string name = CarResourceName();

    engine::World& world = engine::World::Current();
    std::unique_ptr<engine::SceneObject> car = world.Resources().Build(name);
    if (!car) {
        engine::Log::Error("SpawnLevel: no car resource " + name);
        return;
    }
    if (prefs.GetInt(Keys::GameplayType) == GameContext::ParkingCareer) {
        // The parking cars keep the resource's own world pose under the spawn point.
        car->localPosition = Owner()->InverseTransformPoint(car->localPosition);
        car->localRotation = engine::Quat::Identity();
    }
    engine::SceneObject* placed = world.AddToWorld(std::move(car), Owner());
    car_container = placed;
    placed->SetWorldPosition(Owner()->WorldPosition() + engine::Vec3{0, 2, 0});
    // The car is the one the player drives: the HUD controls, the camera and the course's
    // zones all go through the scene's player vehicle.
    if (auto* controller = placed->GetComponent<platform::VehicleController>()) {
        if (auto* manager = platform::VehicleSceneManager::Instance()) {
            manager->RegisterPlayerVehicle(controller);
            manager->SetControl(controller, true);
        }
        controller->StartEngine();
    }
}

void SpawnLevel::SpawnCar() {
    SpawnPoint = Owner();
    const std::string name = CarResourceName();
    engine::Log::Info(name);
    RandomXPoint = PickOne({0, 0, 0});
    RandomRampXPoint = PickOne({0, 0, 0});
    RandomFreeRidePoint = PickOne({10, 0, 10});

    engine::SceneObject* car =
        platform::net::NetworkRoom::Instance().Spawn(name, engine::Vec3{}, engine::Quat::Identity(), 0);
    if (!car) {
        engine::Log::Error("SpawnLevel: the room did not spawn " + name);
        return;
    }
    newVehicle = car->GetComponent<platform::VehicleController>();
    if (auto* manager = platform::VehicleSceneManager::Instance()) {
        manager->RegisterPlayerVehicle(newVehicle.Get());
        manager->SetControl(newVehicle.Get(), true);
        if (auto* camera = manager->activePlayerCamera.Get(); camera && camera->Owner()->activeInHierarchy())
            camera->SetTarget(car);
    }
    // As alone: a car given to the player drives, so its engine runs.
    if (platform::VehicleController* controller = newVehicle.Get()) controller->StartEngine();
    SetParentNetworked(car, Owner());
}

void SpawnLevel::SetParentNetworked(engine::SceneObject* child, engine::SceneObject* parent) {
    if (!child || !parent) return;
    child->SetParent(parent, true);
    child->localRotation = engine::Quat::Identity();
    const int type = engine::PrefsStore::Instance().GetInt(Keys::GameplayType);
    float x = RandomXPoint;
    if (type != GameContext::ParkingCareer) {
        child->localScale = engine::Vec3::One();
        x = type != 0 ? RandomFreeRidePoint : RandomRampXPoint;
    }
    child->localPosition = engine::Vec3{x, 20, 0};
}

REFLECT_TYPE(SpawnLevel) {
    FIELD(SpawnPoint);
    FIELD(car_container);
    FIELD(newVehicle);
    FIELD(RandomXPoint);
    FIELD(RandomRampXPoint);
    FIELD(RandomFreeRidePoint);
    METHOD(SpawnCar);
}
