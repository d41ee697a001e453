#include "missions/SensorSpeedLimit.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/SensorScript.h"
#include "platform/vehicle/NetworkCarSync.h"

void SensorSpeedLimit::OnFrame() {
    platform::VehicleController* car = carController.Get();
    auto* sensor = Owner()->GetComponent<SensorScript>();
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
    const bool on = players && std::abs(car->speed) <= maxSpeed;
    if (on == sensor->enabled()) return;
    if (!on) {
        for (const SensorLevel& level : sensor->levels)
            if (level.AS) level.AS->Pause();
        for (const auto& light : sensor->ParkingSensors)
            if (light) light->SetActive(false);
        // Whatever it saw may be gone when it comes back on; its zone says so again then.
        sensor->col = nullptr;
        sensor->colliding = false;
    }
    sensor->SetEnabled(on);
}

REFLECT_TYPE(SensorSpeedLimit) {
    FIELD(carController);
    FIELD(maxSpeed);
}
