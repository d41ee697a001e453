#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Keeps a mission's detection object on the player's car. Each of the eight detection objects
// belongs to one of the eight cars: only the one for the car the player chose follows it, so a
// touched course object scores once; the others stay where the scene left them, out of reach. Each
// object's scorers write their own score label, and only the driven car's label shows.
class FollowsPlayerCar : public engine::Behaviour {
public:
    int carNumber = 1; // the car this object belongs to, as stored under "currentSelectedCar"
    engine::Ref<engine::SceneObject> carLabel; // shown only while this object's car is driven

    void OnFirstFrame() override;
    void OnFrame() override;

    // Before every physics step, so the volume stands where the car stood at the last one.
    void OnPhysicsStep() override;

private:
    bool driven_ = false; // the car chosen for this scene is this object's car
};
