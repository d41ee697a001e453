#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform {
class VehicleController;
}

// On the walking avatar: tells the other players, through the player's car, whether the avatar
// moved this frame, so their copies walk it or stand it still.
class VerifyIfMoving : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> activeCarObject; // the player's car at the first frame
    engine::Vec3 lastUpdatePos;                               // where the avatar was last frame
    engine::Vec3 dist;                                        // last frame's move

    void OnFirstFrame() override;
    void OnFrame() override;
};
