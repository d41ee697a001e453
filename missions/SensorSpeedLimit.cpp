#include "missions/SensorSpeedLimit.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/SensorScript.h"
#include "platform/vehicle/NetworkCarSync.h"

void SensorSpeedLimit::OnFrame() {
    platform::VehicleController* car = carController.Get();
    // The sensor beside it is found once; the car's sync is asked each frame, as going online
    // may give the car one.
    if (!sensor_) sensor_ = Owner()->GetComponent<SensorScript>();
    SensorScript* sensor = sensor_.Get();
    if (!car || !sensor) {
        if (!reportedNoCar_)
            engine::Log::Error("SensorSpeedLimit on '" + Owner()->Path() +
                               "' needs a carController and a SensorScript beside it; the sensor is left as it is");
        reportedNoCar_ = true;
        return;
    }
    // Single play disables the car's sync: every car there is the player's.
    const auto* sync = car->Owner()->GetComponent<platform::NetworkCarSync>();
    const bool players = !sync || !sync->enabled() || sync->isMine;
    sensor->SetSensing(players && std::abs(car->speed) <= maxSpeed);
}

REFLECT_TYPE(SensorSpeedLimit) {
    FIELD(carController);
    FIELD(maxSpeed);
}
