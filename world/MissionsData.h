#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace platform {
class VehicleController;
}

// The open-world quests' scene object: the car chase (which of the two chase groups is out, the
// thieves when the player plays police and the police cars otherwise, the cars the chase can
// pick and its completed panel) and the mega-ramp quest.
class MissionsData : public engine::Behaviour {
public:
    static MissionsData* instance;

    engine::Ref<platform::VehicleController> activeCarObject;
    engine::Ref<engine::SceneObject> AiCars;       // thieves, out when the player is police
    engine::Ref<engine::SceneObject> AiPoliceCars; // police, out when the player is a racer
    std::vector<engine::Ref<engine::SceneObject>> AiCarsList;
    int CarToChaseindex = 0;
    engine::Ref<engine::SceneObject> CarChaseMissionCompleted;

    void OnCreated() override;
    void OnDestroyed() override;
    // Starts the car chase on the first car of the list still there: outlined, and the arrow
    // over the player's car points at it.
    void StartCarChase();
    // The mega-ramp career played as a quest: the level after the last one finished.
    void LoadMegaRampQuest();
};
