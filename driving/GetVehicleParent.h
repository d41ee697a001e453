#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Marks a part of a car with the car it belongs to, for scene data that needs to name it.
class GetVehicleParent : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> VehicleParent;
};
