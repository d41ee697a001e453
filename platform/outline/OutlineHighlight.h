#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Outline;
}

namespace platform {

// The highlight round a car that the game's rules switch on and off by enabling this behaviour:
// while it is live, the renderer draws an outline round the meshes of `target` (its own object
// when none is set) and their children.
class OutlineHighlight : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Color color{1.0f, 0.55f, 0.1f, 1};
    float width = 5; // pixels at 720 lines

    // Whether the outline is drawn now.
    bool Showing() const;

    void OnActivated() override;
    void OnDeactivated() override;

private:
    engine::Ref<engine::Outline> outline_;
};

} // namespace platform
