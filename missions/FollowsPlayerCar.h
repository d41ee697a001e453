#pragma once
#include "engine/core/Behaviour.h"

// Keeps a mission's detection object on the player's car. Each of the eight detection objects
// belongs to one of the eight cars: only the one for the car the player chose follows it, so a
// touched course object scores once; the others stay where the scene left them, out of reach.
class FollowsPlayerCar : public engine::Behaviour {
public:
    int carNumber = 1; // the car this object belongs to, as stored under "currentSelectedCar"

    // Before every physics step, so the volume stands where the car stood at the last one.
    void OnPhysicsStep() override;
};
