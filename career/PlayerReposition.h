#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A fail zone: the player's car falling in shows the failure panel.
class PlayerReposition : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> canvasFail;
    engine::Ref<engine::SceneObject> car;

    void OnZoneEnter(engine::Collider& other) override;
};
