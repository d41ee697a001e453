#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

// A place on the course the respawn brings the player back to once passed.
class CheckPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Image> tick;
    // Carries the look of a passed checkpoint; the tick takes its sprite and colour.
    engine::Ref<engine::Image> tickImage;

    void OnZoneEnter(engine::Collider& other) override;
};
