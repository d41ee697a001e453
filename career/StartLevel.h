#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The game scene holds every area at once; this switches on the one of the current gameplay
// type and the selected level.
class StartLevel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> levels;
    std::vector<engine::Ref<engine::SceneObject>> ParkingLevels;
    engine::Ref<engine::SceneObject> ParkingParent;
    engine::Ref<engine::SceneObject> MegaRampParent;
    engine::Ref<engine::SceneObject> CityParent;
    engine::Ref<engine::SceneObject> CityLevel;
    int currentLevel = 0;
    // Kept for the scene data; nothing reads them.
    bool AreLevelesWithStars = false;
    bool isFreeRoam = false;
    engine::Ref<engine::SceneObject> MissionsPopup;

    void OnFirstFrame() override;
};
