#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The drag race's zone: opens the quest screen with its PLAY DRAG button only.
class DraqQuestEnter : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> QuestScreenUi;

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
};
