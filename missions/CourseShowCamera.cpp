/*
 * Lends the course's camera to the shared switches on activation and takes it back on
 * deactivation, turning the camera off both times.
 */
#include "missions/CourseShowCamera.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void CourseShowCamera::OnActivated() {
    engine::SceneObject* camera = Kamera.Get();
    if (!camera) {
        engine::Log::Error("CourseShowCamera on '" + Owner()->Path() + "' has no Kamera; its zone shows nothing");
        return;
    }
    camera->SetActive(false);
    // If course B activates before course A deactivates, B's camera replaces A's here, and A's
    // later cleanup leaves it in place.
    for (const auto& tespit : Tespitler)
        if (KameraTespit* each = tespit.Get()) each->GorevKamerasi = camera;
}

void CourseShowCamera::OnDeactivated() {
    engine::SceneObject* camera = Kamera.Get();
    if (!camera) return;
    camera->SetActive(false);
    // Another course may have taken the switches over already.
    for (const auto& tespit : Tespitler)
        if (KameraTespit* each = tespit.Get(); each && each->GorevKamerasi.Get() == camera) each->GorevKamerasi = nullptr;
}

REFLECT_TYPE(CourseShowCamera) {
    FIELD(Kamera);
    FIELD(Tespitler);
}
