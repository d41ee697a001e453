#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On a panel that takes over the screen (the end screen, the fail panel): while the panel is
// up, the driving HUD under it is put away, and it comes back as it was when the panel goes.
class DrivingHudCover : public engine::Behaviour {
public:
    // What the panel covers: the driving controls and speed clock, the start lights.
    std::vector<engine::Ref<engine::SceneObject>> covered;

    void OnActivated() override;
    void OnLateFrame() override;
    void OnDeactivated() override;

private:
    // The covered objects that were up, or were brought up while the panel showed.
    std::vector<engine::Ref<engine::SceneObject>> toRestore_;
    void PutAway();
};
