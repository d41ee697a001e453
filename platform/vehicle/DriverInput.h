#pragma once
#include "engine/core/World.h"
#include "platform/vehicle/DriverControls.h"

namespace platform {

// The driver's controls for this frame, read once at the frame's input turn from the keys and,
// while the driving HUD is up, from its on-screen controls (buttons, steering wheel or tilt, as
// the control scheme has it). The car driven from this device reads them in its physics steps,
// so a press drives the car in the very frame that takes it in.
class DriverInput : public engine::WorldService {
public:
    static DriverInput& Instance() { return engine::World::Current().Service<DriverInput>(); }

    const DriverControls& Current() const { return current_; }
    void OnInputRouted() override;

private:
    DriverControls current_;
};

} // namespace platform
