#include "CheckPointManager.h"

#include "core/World.h"
#include "reflect/TypeRegistry.h"

namespace {
struct CheckPointSlot : engine::WorldService {
    engine::Ref<CheckPointManager> manager;
};
CheckPointSlot& Slot() { return engine::World::Current().Service<CheckPointSlot>(); }
} // namespace

CheckPointManager* CheckPointManager::Instance() {
    if (!engine::World::Exists()) return nullptr;
    return Slot().manager.Get();
}

void CheckPointManager::OnCreated() {
    // Every level scene may carry one; the run keeps the first.
    CheckPointManager* existing = Slot().manager.Get();
    if (existing && existing != this) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    Slot().manager = this;
}

void CheckPointManager::OnFirstFrame() {
    if (Slot().manager.Get() == this) engine::World::Current().MarkPersistent(Owner());
}

void CheckPointManager::OnDestroyed() {
    if (Slot().manager.Get() == this) Slot().manager.Reset();
}

void CheckPointManager::SetCheckPointTransform(engine::SceneObject* checkpoint) { checkPointTransform = checkpoint; }
void CheckPointManager::ResetCheckPointTransform() { checkPointTransform.Reset(); }

REFLECT_TYPE(CheckPointManager) {
    FIELD(checkPointTransform);
    METHOD(SetCheckPointTransform);
    METHOD(ResetCheckPointTransform);
}
