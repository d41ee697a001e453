#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Offers to unlock every mega-ramp level until the player has reached the last one.
class RampsLevelPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> UnlockAllLevelsPopup;

    void OnActivated() override;
};
