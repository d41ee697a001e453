#pragma once
#include "missions/MissionFinish.h"

namespace engine {
class Collider;
}

// The finish line of a course won by reaching it, with the car or with the ball the course has
// the player push there.
class FinishScript : public MissionFinish {
public:
    void OnFirstFrame() override;
    void OnZoneEnter(engine::Collider& other) override;
};
