#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}
class EndLevelScript;

// A stop zone: once the player's car stands in it, the level's end countdown starts.
class CheckPointScript : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<EndLevelScript> els;
    bool triggeredCheck = false;
    // Kept for the scene data; nothing reads them.
    float currentRatio = 1.0f;
    bool keepGoing = true;
    int routine = 0;

    void OnCreated() override;
    void OnZoneEnter(engine::Collider& other) override;
    void OnFrame() override;

private:
    int WheelsInside() const;
};
