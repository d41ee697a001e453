#pragma once
#include "core/Component.h"
#include "core/SceneObject.h"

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

    // The scene's spawn point, or null.
    static SpawnLevel* instance();

    void SpawnCar();
    void SetParentNetworked(engine::SceneObject* child, engine::SceneObject* parent);

    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;

private:
    static std::string CarResourceName();
};
