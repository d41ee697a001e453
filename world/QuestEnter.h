#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A career quest's zone in free ride: this player's car driving in opens the quest screen set
// for the mega-ramp (or parking) career; driving out closes it. Outside free ride the zone goes.
class QuestEnter : public engine::Behaviour {
public:
    bool isParkingQuest = false;
    engine::Ref<engine::SceneObject> QuestScreenUi;

    void OnFirstFrame() override;
    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
};

