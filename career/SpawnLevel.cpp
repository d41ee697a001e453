#include "career/SpawnLevel.h"

#include <algorithm>
#include <cstdio>
#include <random>


#include "career/CareerKeys.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {

float PickOne(const float (&choices)[3]) {
    static std::mt19937 random{std::random_device{}()};
    return choices[std::uniform_int_distribution<int>(0, 2)(random)];
}

// Above this height over the spawn point a dropping car is still clear of any car below it,
// so it can still be moved aside.
constexpr float kStillDroppingMeters = 3.5f;

std::string Metres(float x, float z) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", x, z);
    return text;
}
} // namespace

SpawnLevel* SpawnLevel::instance() {
    return engine::CurrentWorldInstance<SpawnLevel>();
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
    if (prefs.GetInt(CareerKeys::isMultiplayer) != 0) return;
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
        car->SetLocalPosition(Owner()->InverseTransformPoint(car->LocalPosition()));
        car->SetLocalRotation(engine::Quat::Identity());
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
    // Whoever was in the room first keeps a spot both want.
    platform::net::NetworkRoom& room = platform::net::NetworkRoom::Instance();
    earlierPlayers_.clear();
    for (const platform::net::PlayerInfo& player : room.Players())
        if (player.id != room.LocalPlayer().id) earlierPlayers_.push_back(player.id);
    earlierPlayersKnown_ = true;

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
    child->SetLocalRotation(engine::Quat::Identity());
    const int type = engine::PrefsStore::Instance().GetInt(Keys::GameplayType);
    float x = RandomXPoint;
    if (type != GameContext::ParkingCareer) {
        child->SetLocalScale(engine::Vec3::One());
        x = type != 0 ? RandomFreeRidePoint : RandomRampXPoint;
    }
    // The drawn spot, unless another player's car stands on it.
    dropInLocal_ = {engine::Vec3{x, 0, 0}};
    const std::vector<engine::Vec3>& others = type == GameContext::ParkingCareer ? parkingDropInSpots
                                              : type == GameContext::MegaRampCareer ? megaRampDropInSpots
                                                                                    : freeRideDropInSpots;
    for (const engine::Vec3& spot : others) dropInLocal_.push_back(engine::Vec3{spot.x, 0, spot.z});
    // The spawn point stands still: its spots are placed in the world once, for the whole drop.
    std::vector<engine::Vec3> spotsInWorld;
    for (const engine::Vec3& local : dropInLocal_) spotsInWorld.push_back(parent->TransformPoint(local));
    dropInSpots_.emplace(std::move(spotsInWorld), dropInClearanceMeters);
    const std::optional<size_t> clear = dropInSpots_->Choose(CarsToMakeWayFor());
    const size_t chosen = clear.value_or(0);
    if (!clear) {
        engine::Log::Warning("SpawnLevel: every drop-in spot is taken, dropping in at the drawn one");
    } else if (chosen != 0) {
        engine::Log::Info("SpawnLevel: the drop-in spot " + Metres(x, 0) + " is taken, dropping in at " +
                          Metres(dropInLocal_[chosen].x, dropInLocal_[chosen].z));
    }
    dropInSpot_ = chosen;
    child->SetLocalPosition(engine::Vec3{dropInLocal_[chosen].x, 20, dropInLocal_[chosen].z});
    droppingCar_ = child;
    watchingDrop_ = true;
}

std::vector<engine::Vec3> SpawnLevel::CarsToMakeWayFor() const {
    std::vector<engine::Vec3> cars;
    for (platform::net::NetworkView* view : platform::net::NetworkRoom::Instance().Views()) {
        if (view->IsMine() || !view->Owner()) continue;
        const uint32_t driver = view->OwnerPlayer().id;
        // Without the room's list (a car placed here by other code) every other car counts.
        const bool earlier = !earlierPlayersKnown_ ||
                             std::find(earlierPlayers_.begin(), earlierPlayers_.end(), driver) != earlierPlayers_.end();
        if (earlier) cars.push_back(view->Owner()->WorldPosition());
    }
    return cars;
}

// The room's cars reach this player a little after the join, and a player who joins at the
// same moment spawns where this one cannot see yet: so the spot is checked again all through
// the drop, while the car is still high enough to move aside.
void SpawnLevel::OnFrame() {
    if (!watchingDrop_) return;
    engine::SceneObject* car = droppingCar_.Get();
    if (!car || car->Parent() != Owner() || car->LocalPosition().y < kStillDroppingMeters || !dropInSpots_) {
        watchingDrop_ = false;
        return;
    }
    const std::vector<engine::Vec3> cars = CarsToMakeWayFor();
    if (!dropInSpots_->IsTaken(dropInSpot_, cars)) return;
    const std::optional<size_t> clear = dropInSpots_->Choose(cars);
    if (!clear) return; // nowhere better: it stays where it is
    const engine::Vec3 from = dropInLocal_[dropInSpot_];
    dropInSpot_ = *clear;
    const engine::Vec3 to = dropInLocal_[dropInSpot_];
    engine::Log::Info("SpawnLevel: another car is on the drop-in spot " + Metres(from.x, from.z) + ", moving to " +
                      Metres(to.x, to.z));
    car->SetLocalPosition(engine::Vec3{to.x, car->LocalPosition().y, to.z});
}

REFLECT_TYPE(SpawnLevel) {
    FIELD(SpawnPoint);
    FIELD(car_container);
    FIELD(newVehicle);
    FIELD(RandomXPoint);
    FIELD(RandomRampXPoint);
    FIELD(RandomFreeRidePoint);
    FIELD(parkingDropInSpots);
    FIELD(megaRampDropInSpots);
    FIELD(freeRideDropInSpots);
    FIELD(dropInClearanceMeters);
    METHOD(SpawnCar);
}
