#pragma once
#include "engine/core/Behaviour.h"

// The test area's start: puts the selected car on this spawn point, hands it to the player and
// starts its engine.
class TestAreaSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> spawnedCar;

    void OnFirstFrame() override;
};
