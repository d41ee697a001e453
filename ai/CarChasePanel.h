#pragma once

namespace engine {
class SceneObject;
}

// The car-chase quest's "completed" panel, which the quest's scene object registers as it is
// created (the rules that catch a car sit below the quest and cannot reach it themselves).
namespace CarChasePanel {

void Register(engine::SceneObject* panel);
// Shows the registered panel, if it still exists.
void Show();

} // namespace CarChasePanel
