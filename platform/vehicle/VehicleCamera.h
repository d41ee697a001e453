#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform {

// The driving camera: follows the player's car from behind and above, looking ahead of it.
// Disabling the behaviour leaves the camera where it is (a mission's finish may do so).
class VehicleCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    float distance = 6.5f;      // metres behind the car
    float height = 2.4f;        // metres above it
    float lookAhead = 1.5f;     // metres above the car the camera aims at
    float positionDamping = 6;  // per second
    float rotationDamping = 4;  // per second
    // Farther than this from its place behind the car (a respawn, a reposition, a car put
    // back on the road), the camera cuts there at once instead of sweeping up from below.
    float snapDistance = 20;    // metres

    void SetTarget(engine::SceneObject* car);
    void OnLateFrame() override;

private:
    bool snapped_ = false;
};

} // namespace platform
