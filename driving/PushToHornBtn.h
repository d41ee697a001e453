#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The HUD's horn. In single play each press sounds the horn from its start. Online, the owner's
// press also raises the car's horn flag, from which the other players hear it, and lowers it
// again a moment later; a press while the horn still sounds does not restart it.
class PushToHornBtn : public engine::Behaviour {
public:
    // How long the horn flag stays up after a press online, seconds of game time.
    static constexpr double kHornFlagSeconds = 0.786;

    engine::Ref<engine::SceneObject> hornCar; // the player's car at the last press

    void HornOn();
    void HornOff();
};
