#pragma once
#include "engine/core/Behaviour.h"
#include "platform/vehicle/VehicleController.h"

// Hands the parking sensor on this object the car body's collider, which the car's prefab keeps
// under its "Colliders" child; tries each frame until the car has one.
class SensorConnector : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> carController;
    bool OK = false; // the sensor has its car collider

    void OnFrame() override;

private:
    bool reportedNoCar_ = false;
    bool reportedNoSensor_ = false;
};
