#include "ai/CarChasePanel.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace CarChasePanel {

namespace {
// Kept by the world, as a weak handle: a panel of a scene that was unloaded reads as none.
struct Registered : engine::WorldService {
    engine::Ref<engine::SceneObject> panel;
};
} // namespace

void Register(engine::SceneObject* panel) { engine::World::Current().Service<Registered>().panel = panel; }

void Show() {
    if (!engine::World::Exists()) return;
    if (engine::SceneObject* panel = engine::World::Current().Service<Registered>().panel.Get()) panel->SetActive(true);
}

} // namespace CarChasePanel
