#pragma once
#include "engine/core/Behaviour.h"

namespace platform {
class VehicleController;
}

// The HUD's siren button: there only for the police role, it switches the player's car's
// lights and siren on and off.
class SirenBtn : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> activeCarObject; // the car last switched

    void ToggleSiren();

    void OnFirstFrame() override;
};
