#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On the car: mud and water zones (triggers tagged "Mud" and "Water") cut the grip of every
// wheel while the car is in them, and splash while it moves through them.
class SlowDownInMud : public engine::Behaviour {
public:
    static constexpr float kMudGrip = 0.2f;
    static constexpr float kWaterGrip = 0.7f;
    static constexpr float kDryGrip = 1.0f;
    // At or below this speed (km/h) nothing splashes.
    static constexpr float kSplashSpeedKmh = 5.0f;

    engine::Ref<engine::SceneObject> mudSplash;
    engine::Ref<engine::SceneObject> waterSplash;
    engine::Ref<engine::SceneObject> CarObj; // the car, with its VehicleController
    bool isInMud = false;
    bool isInWater = false;
    bool isSlowSpeed = false;

    void OnActivated() override;
    void OnZoneEnter(engine::Collider& zone) override;
    void OnZoneStay(engine::Collider& zone) override;
    void OnZoneExit(engine::Collider& zone) override;

    // The grip of every wheel: the extremum of its forward and of its sideways friction curve.
    void SetGrip(float grip);
};
