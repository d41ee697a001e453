#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

// Escape on the desktop and the phone's back key in a game scene: closes the open panel that
// can be closed, or else pauses, exactly as the panel's close button or the pause button would.
class BackKey : public engine::Behaviour {
public:
    // The panels the key goes to while they are open, the one drawn on top last.
    std::vector<engine::Ref<engine::SceneObject>> panels;
    // The button that closes the panel at the same place; none for a panel the player must
    // answer with one of its own buttons (the key then does nothing while it is open).
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> pauseButton;

    // What the key does now; called by the key itself.
    void Back();

    void OnFrame() override;
};
