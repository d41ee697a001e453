#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Where a course shows its start from. The mission holds the car camera still through the
// countdown; on the course's first frame this puts the camera here, behind the start, so the
// driver sees the barrier and the way ahead instead of wherever the car was first spawned.
class CameraSpot : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Kamera;

    void OnFirstFrame() override;
};
