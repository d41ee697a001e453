#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "career/DropInSpot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

namespace platform {
class VehicleController;
}

// Sits on the spawn point and puts the selected car into the scene: at once when playing
// alone, over the network once the room is joined when playing online.
class SpawnLevel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> SpawnPoint;
    engine::Ref<engine::SceneObject> car_container;
    engine::Ref<platform::VehicleController> newVehicle;
    // Sideways offsets of an online spawn: parking, mega-ramp, free ride.
    float RandomXPoint = 0;
    float RandomRampXPoint = 0;
    float RandomFreeRidePoint = 0;
    // Other drop-in spots of an online spawn, per area, in the spawn point's axes (x sideways,
    // z ahead; y unused): taken, nearest first, when another player's car stands on the drawn
    // one. Each must leave room for a car on the area's start.
    std::vector<engine::Vec3> parkingDropInSpots;
    std::vector<engine::Vec3> megaRampDropInSpots;
    std::vector<engine::Vec3> freeRideDropInSpots;
    // A car within this horizontal distance of a spot stands on it.
    float dropInClearanceMeters = 5;

    // The scene's spawn point, or null.
    static SpawnLevel* instance();

    void SpawnCar();
    void SetParentNetworked(engine::SceneObject* child, engine::SceneObject* parent);

    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;
    // While the online car is still high in its drop: moves it to the nearest clear spot when
    // another car comes to stand on its own.
    void OnFrame() override;

private:
    static std::string CarResourceName();
    // Where the cars stand that this player's car makes way for: every other player's car in
    // the room whose driver was there before this player came. Those who come later make way
    // in turn, so two cars dropping in at once never both move to the same spot.
    std::vector<engine::Vec3> CarsToMakeWayFor() const;

    std::vector<engine::Vec3> dropInLocal_; // under the spawn point, the drawn one first
    std::optional<DropInSpot> dropInSpots_; // the same spots in the world
    size_t dropInSpot_ = 0;                 // the one the car drops onto
    engine::Ref<engine::SceneObject> droppingCar_;
    bool watchingDrop_ = false;
    std::vector<uint32_t> earlierPlayers_; // the room's other players when this one joined
    bool earlierPlayersKnown_ = false;
};
