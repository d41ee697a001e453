#include "career/LevelFinish.h"

#include "career/EndLevelScript.h"
#include "career/PlayerCar.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"

namespace {
constexpr float kDragStep = 10.07f;
constexpr float kDragLimit = 12.0f;
} // namespace

void LevelFinish::OnActivated() {
    if (level) endLevel = level->GetComponent<EndLevelScript>();
}

bool LevelFinish::AllCheckpointsPassed() const {
    for (const auto& checkpoint : Checkpoints)
        if (checkpoint && checkpoint->activeInHierarchy()) return false;
    return true;
}

void LevelFinish::OnZoneEnter(engine::Collider& other) {
    if (!PlayerCar::RootOfBody(other) || !PlayerCar::IsThisPlayers(other)) return;
    if (CheckCheckpoints && !AllCheckpointsPassed()) return;

    // The car root sits right under the spawn point, however deep the body is nested.
    engine::SceneObject* below = other.Owner()->Parent();
    for (int depth = 0; depth < 3 && below; ++depth) {
        engine::SceneObject* above = below->Parent();
        if (above && above->Name() == "SpawnPoint") carRigid = below->GetComponent<engine::Rigidbody>();
        below = above;
    }

    SlowCar = true;
    // The drag alone leaves a car with the gas still held creeping on for ever: the driver lets
    // go and the brakes hold it.
    if (engine::SceneObject* root = PlayerCar::RootOfBody(other))
        if (auto* controller = root->GetComponent<platform::VehicleController>()) controller->BringToRest();
    if (engine::ParticleEmitter* burst = confetti.Get()) burst->Emit(confettiCount);
    if (endLevel) endLevel->EndLevel();
    else engine::Log::Error("LevelFinish: " + Owner()->Path() + " has no level end to call");
}

void LevelFinish::OnPhysicsStep() {
    if (!SlowCar || RigidDrag >= kDragLimit || !carRigid) return;
    RigidDrag += kDragStep;
    carRigid->drag = RigidDrag;
}

REFLECT_TYPE(LevelFinish) {
    FIELD(level);
    FIELD(endLevel);
    FIELD(SlowCar);
    FIELD(RigidDrag);
    FIELD(carRigid);
    FIELD(CheckCheckpoints);
    FIELD(Checkpoints);
    FIELD(confetti);
    FIELD(confettiCount);
}
