#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform {
class VehicleController;
}

// On the walking avatar: tells the other players, through the player's car, whether the avatar
// moved this frame, so their copies walk it or stand it still. The avatar walks in physics
// steps, and at a high frame rate some frames run none: such a frame, in which it could not
// have walked, keeps the last report instead of telling the others it stopped.
class VerifyIfMoving : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> activeCarObject; // the player's car at the first frame
    engine::Vec3 lastUpdatePos;                               // where the avatar was last frame
    engine::Vec3 dist;                                        // last frame's move

    void OnFirstFrame() override;
    void OnPhysicsStep() override { stepped_ = true; }
    void OnFrame() override;

private:
    bool stepped_ = false; // a physics step ran since the last frame's report
};
