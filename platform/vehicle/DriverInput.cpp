#include "platform/vehicle/DriverInput.h"

#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

void DriverInput::OnInputRouted() {
    // On foot the keys and thumbs walk the avatar: the car left behind stands on its handbrake.
    if (VehicleSceneManager* scene = VehicleSceneManager::Instance();
        scene && scene->mobileController == ControlScheme::Joystick) {
        current_ = {};
        current_.handbrake = 1;
        return;
    }
    DriverControls controls = DriverControls::FromKeys(engine::World::Current().input());
    // The on-screen controls count only while the player can see them.
    if (MobileHud* hud = MobileHud::Instance(); hud && hud->IsLive())
        controls = DriverControls::Combine(controls, hud->Controls());
    current_ = controls;
}

} // namespace platform
