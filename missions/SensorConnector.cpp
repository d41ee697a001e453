/*
 * Polls each frame until the SensorScript on the same object has a car collider, then sets OK and
 * does nothing more. Until then SensorScript cannot measure a distance and returns early.
 */
#include "missions/SensorConnector.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/SensorScript.h"

void SensorConnector::OnFrame() {
    if (OK) return;
    platform::VehicleController* car = carController.Get();
    if (!car) {
        // OnFrame comes back here every frame while the reference is unset, so the flag keeps the
        // log to one line.
        if (!reportedNoCar_)
            engine::Log::Error("SensorConnector on '" + Owner()->Path() + "' has no carController; the sensor gets no car collider");
        reportedNoCar_ = true;
        return;
    }
    auto* sensor = Owner()->GetComponent<SensorScript>();
    if (!sensor) {
        if (!reportedNoSensor_)
            engine::Log::Error("SensorConnector on '" + Owner()->Path() + "' has no SensorScript beside it to connect");
        reportedNoSensor_ = true;
        return;
    }
    // Without the child yet, the car's body may still be being put together: try next frame.
    if (engine::SceneObject* colliders = car->Owner()->FindChild("Colliders"); colliders && !sensor->carCollider) {
        for (const auto& child : colliders->Children()) {
            // The first child in order that has a collider on itself or below it wins; later ones
            // are not looked at.
            if (auto* found = child->GetComponentInChildren<engine::Collider>()) {
                sensor->carCollider = found;
                break;
            }
        }
    }
    // Also becomes true when the sensor already had a collider, which the search above leaves in
    // place.
    OK = bool(sensor->carCollider);
}

REFLECT_TYPE(SensorConnector) {
    FIELD(carController);
    FIELD(OK);
}
