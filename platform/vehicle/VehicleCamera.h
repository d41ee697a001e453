#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "platform/vehicle/CameraFeel.h"

namespace platform {

// The driving camera: follows the player's car from behind and above, looking ahead of it.
// It says speed: the view widens as the car goes faster (more while boosting) and shakes a
// little when the car lands after a jump. Disabling the behaviour leaves the camera where it
// is (a mission's finish may do so).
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
    float fovAtRest = 60;       // degrees, standing still
    float fovAtTopSpeed = 72;   // degrees, at the car's top speed
    float fovWhileBoosting = 4; // degrees more while the boost burns
    float fovDamping = 3;       // per second: the view eases to its width rather than jumping
    float landingAirTime = 0.35f; // seconds off the ground before touching down shakes the view
    CameraShake shake;

    void SetTarget(engine::SceneObject* car);
    void OnLateFrame() override;

    // What the view is widening towards this frame, from the car's speed and boost.
    float WantedFieldOfView() const;

private:
    void SayLanding(float dt);
    void Widen(float dt);

    bool snapped_ = false;
    float airTime_ = 0;          // seconds the car has had no wheel on the ground
    engine::Vec3 steadyPlace_;   // where the camera stands before the shake moves it
    engine::Vec3 shownPlace_;    // where it was left last frame, to notice another mover
};

} // namespace platform
