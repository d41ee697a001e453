#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class World;
class SceneObject;
}

// A play-through's thumbs on the on-screen controls: `hold` puts a finger down on the control,
// in the middle of it as a player would, and lifts it once its time is up. A control the player
// could not press now (hidden, covered, not interactable) is refused with the reason.
class ControlHolds {
public:
    // `control` is a name the driving HUD gives its controls ("gas"), or the control's path.
    // Held again while down, it stays down until the later hold runs out.
    bool Hold(engine::World& world, const std::string& control, double seconds, std::string& error);
    // Lifts the fingers whose time is up; they take effect at the next frame's input turn.
    void ReleaseDue(engine::World& world);

private:
    struct Finger {
        int id = 0;
        float x = 0, y = 0;
        double releaseAt = 0; // unscaled seconds
        uint64_t downFrame = 0; // the frame count when it was put down, before that frame ran
        engine::Ref<engine::SceneObject> control;
    };
    int FreeFingerId() const;

    std::map<std::string, Finger> held_; // by the control's path
};
