/*
 * Keeps one manager for the run and answers where a car goes back to. The first instance created
 * registers itself and is made persistent on its first frame, while a later one destroys its own
 * object. Checkpoints write the reference and RespawnTarget reads it.
 */
#include "career/CheckPointManager.h"

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/reflect/TypeRegistry.h"

CheckPointManager* CheckPointManager::Instance() {
    return engine::CurrentWorldInstance<CheckPointManager>();
}

void CheckPointManager::OnCreated() {
    // Every level scene may carry one; the run keeps the first.
    CheckPointManager* existing = engine::WorldInstance<CheckPointManager>().Get();
    if (existing && existing != this) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    engine::WorldInstance<CheckPointManager>() = this;
}

void CheckPointManager::OnFirstFrame() {
    // The check keeps a duplicate that was told to go from being made persistent.
    if (engine::WorldInstance<CheckPointManager>().Get() == this) engine::World::Current().MarkPersistent(Owner());
}

void CheckPointManager::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

void CheckPointManager::SetCheckPointTransform(engine::SceneObject* checkpoint) { checkPointTransform = checkpoint; }
// Static, so it answers without a manager too: the car's parent is then the target.
engine::SceneObject* CheckPointManager::RespawnTarget(const engine::SceneObject& car) {
    CheckPointManager* manager = Instance();
    engine::SceneObject* checkpoint = manager ? manager->checkPointTransform.Get() : nullptr;
    return checkpoint ? checkpoint : car.Parent();
}

void CheckPointManager::ResetCheckPointTransform() { checkPointTransform.Reset(); }

REFLECT_TYPE(CheckPointManager) {
    FIELD(checkPointTransform);
    METHOD(SetCheckPointTransform);
    METHOD(ResetCheckPointTransform);
}
