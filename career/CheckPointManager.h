#pragma once
#include "core/Component.h"
#include "core/SceneObject.h"

// Remembers the last checkpoint the player passed, for the respawn. Lives across scene loads;
// a checkpoint of a scene that has gone reads as none.
class CheckPointManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> checkPointTransform;

    static CheckPointManager* Instance();

    void SetCheckPointTransform(engine::SceneObject* checkpoint);
    engine::SceneObject* GetCheckPointTransform() const { return checkPointTransform.Get(); }
    void ResetCheckPointTransform();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};
