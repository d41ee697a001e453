/*
 * Shows the course's camera while the car is in a tagged zone and hides it on leaving. Enter and
 * exit both go through Switch and differ only in the flag they pass.
 */
#include "missions/KameraTespit.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// True only when the camera was really switched, so the callers log nothing for other zones or a
// missing camera.
bool KameraTespit::Switch(engine::Collider& other, bool showCamera) {
    if (!other.Owner() || other.Owner()->Tag() != "KameraTespit") return false;
    engine::SceneObject* camera = GorevKamerasi.Get();
    if (!camera) {
        // Reported once per instance, not at every zone crossing.
        if (!reportedNoCamera_)
            engine::Log::Error("KameraTespit on '" + Owner()->Path() + "' has no GorevKamerasi to switch to");
        reportedNoCamera_ = true;
        return false;
    }
    camera->SetActive(showCamera);
    return true;
}

void KameraTespit::OnZoneEnter(engine::Collider& other) {
    if (Switch(other, true)) engine::Log::Info("Car camera off: the course's show camera took over");
}

void KameraTespit::OnZoneExit(engine::Collider& other) {
    if (Switch(other, false)) engine::Log::Info("Show camera off: back to the car camera");
}

REFLECT_TYPE(KameraTespit) {
    FIELD(carCamera);
    FIELD(GorevKamerasi);
}
