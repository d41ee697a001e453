#pragma once
#include "engine/core/Behaviour.h"
#include "missions/SensorScript.h"
#include "platform/vehicle/VehicleController.h"

// Beside a parking sensor: the sensor works only while the car creeps, as parking sensors do,
// and only on the player's own car (online, the other players' copies carry sensors too, and
// the driving screen's lights are this player's). A car driving on would otherwise beep up every
// ramp and kicker it takes; above `maxSpeed` the sensor is off, its beeps paused and its lights
// out, until the car slows down again.
class SensorSpeedLimit : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> carController;
    float maxSpeed = 15; // km/h, forwards or backwards

    void OnFrame() override;

private:
    engine::Ref<SensorScript> sensor_;
    bool reportedNoCar_ = false;
};
