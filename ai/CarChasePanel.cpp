#include "ai/CarChasePanel.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace CarChasePanel {

namespace {
// A weak handle: a panel of a scene that was unloaded reads as none.
engine::Ref<engine::SceneObject> registered;
}

void Register(engine::SceneObject* panel) { registered = panel; }

void Show() {
    if (engine::SceneObject* panel = registered.Get()) panel->SetActive(true);
}

} // namespace CarChasePanel
