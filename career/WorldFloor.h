#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform {
class VehicleController;
}

// A floor far below everything in the scene. A player's car that gets past every fail zone and
// off the edge of the ground would fall for ever; once below the floor it is put back at the last
// checkpoint passed, else where it was spawned.
class WorldFloor : public engine::Behaviour {
public:
    float floorHeight = -50; // metres, world height

    void OnPhysicsStep() override;

private:
    void PutBack(platform::VehicleController& car);

    // Where the car first stood, for a car that has no spawn point to go back to.
    engine::Ref<engine::SceneObject> seenCar_;
    engine::Vec3 seenPosition_;
    engine::Quat seenRotation_;
};
