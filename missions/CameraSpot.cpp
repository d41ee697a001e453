/*
 * Copies its owner's world position and rotation onto the `Kamera` object once, on the first
 * frame; with no camera set it logs an error instead.
 */
#include "missions/CameraSpot.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void CameraSpot::OnFirstFrame() {
    engine::SceneObject* camera = Kamera.Get();
    if (!camera) {
        engine::Log::Error("CameraSpot on '" + Owner()->Path() + "': Kamera is not set");
        return;
    }
    camera->SetWorldPosition(Owner()->WorldPosition());
    camera->SetWorldRotation(Owner()->WorldRotation());
}

REFLECT_TYPE(CameraSpot) {
    FIELD(Kamera);
}
