#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Rigidbody;
class ParticleEmitter;
}
class EndLevelScript;

// The level's finish zone: the player's own car entering it ends the level and is braked to
// a stop.
class LevelFinish : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> level;
    engine::Ref<EndLevelScript> endLevel;
    bool SlowCar = false;
    float RigidDrag = 1.0f;
    engine::Ref<engine::Rigidbody> carRigid;
    bool CheckCheckpoints = false;
    std::vector<engine::Ref<engine::SceneObject>> Checkpoints;
    engine::Ref<engine::ParticleEmitter> confetti; // thrown over the car as it finishes
    int confettiCount = 150;

    void OnActivated() override;
    void OnZoneEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;

private:
    bool AllCheckpointsPassed() const;
};
