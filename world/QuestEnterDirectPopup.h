#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A zone that shows any panel while this player's car is inside it.
class QuestEnterDirectPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> QuestScreenUi;

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
};
