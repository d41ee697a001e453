#pragma once
#include "engine/math/Vec3.h"

namespace engine {
class Input;
}

namespace platform {
class MobileHud;
}

namespace platform::avatar {

// What the player asks of the walking avatar for one frame, whichever way they asked: keys or
// the on-foot HUD's thumb stick and jump button.
struct AvatarControls {
    engine::Vec3 move; // x right, z forward, as the view looks; length 0..1
    bool run = false;
    bool jump = false;     // pressed this frame
    bool interact = false; // pressed this frame

    // WASD or the arrows, either shift to run, space to jump, E to interact.
    static AvatarControls FromKeys(const engine::Input& input);
    // The on-foot HUD: its stick (pushed to `runPush` or further, it runs), its jump and its
    // interact buttons, whose presses count once: `jumpHeld` and `interactHeld` carry whether
    // each was held from one frame to the next.
    static AvatarControls FromHud(const MobileHud& hud, float runPush, bool& jumpHeld, bool& interactHeld);
    // A key and a thumb at once: the longer push moves, and either asks to run, jump or interact.
    static AvatarControls Combine(const AvatarControls& a, const AvatarControls& b);
};

} // namespace platform::avatar
