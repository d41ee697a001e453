#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
class Animator;
}

// A stick figure walked with the keys in the test area: turn left and right, walk forwards and
// backwards, slow while `Slow` is held. Its animator's "Speed" follows the walk.
class StickManController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> Physic;
    engine::Ref<engine::Animator> Animation;
    std::string Slow = "right shift", Forward = "up", Backward = "down", Left = "left", Right = "right";
    float TurnSpeed = 360; // degrees per second
    float MoveSpeed = 10;  // metres per second

    float reportedSpeed = 0; // what the animator was given last

    void OnFrame() override;
};
