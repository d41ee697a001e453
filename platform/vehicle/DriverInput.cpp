#include "platform/vehicle/DriverInput.h"

#include "platform/vehicle/MobileHud.h"

namespace platform {

void DriverInput::OnInputRouted() {
    DriverControls controls = DriverControls::FromKeys(engine::World::Current().input());
    // The on-screen controls count only while the player can see them.
    if (MobileHud* hud = MobileHud::Instance(); hud && hud->IsLive())
        controls = DriverControls::Combine(controls, hud->Controls());
    current_ = controls;
}

} // namespace platform
