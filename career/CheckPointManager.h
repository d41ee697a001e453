#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Remembers the last checkpoint the player passed, for the respawn. Lives across scene loads;
// a checkpoint of a scene that has gone reads as none.
class CheckPointManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> checkPointTransform;

    static CheckPointManager* Instance();

    void SetCheckPointTransform(engine::SceneObject* checkpoint);
    engine::SceneObject* GetCheckPointTransform() const { return checkPointTransform.Get(); }
    void ResetCheckPointTransform();
    // Where a car that must be put back goes: the last checkpoint passed, else its spawn point
    // (the car's parent); none for a car with neither.
    static engine::SceneObject* RespawnTarget(const engine::SceneObject& car);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};
