#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On a mud zone: its mud camera shows while the player is inside.
class MudCameraController : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> mudCamera;

    void OnFirstFrame() override;
    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
};
