/*
 * Turns one frame of keyboard or on-foot HUD state into an AvatarControls value. FromKeys and
 * FromHud each fill a fresh struct, and Combine merges two of them into one. Nothing is kept here
 * between frames: the caller owns the two held flags that FromHud reads and updates.
 */
#include "platform/avatar/AvatarControls.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "platform/avatar/VirtualJoystick.h"
#include "platform/vehicle/MobileHud.h"

namespace platform::avatar {

using engine::Vec3;

AvatarControls AvatarControls::FromKeys(const engine::Input& in) {
    AvatarControls keys;
    const float right = float(in.GetKey("d") || in.GetKey("right")) - float(in.GetKey("a") || in.GetKey("left"));
    const float forward = float(in.GetKey("w") || in.GetKey("up")) - float(in.GetKey("s") || in.GetKey("down"));
    // Opposite keys cancel to 0, and W with D gives (1, 0, 1), shortened to about (0.71, 0, 0.71),
    // so diagonals are no faster.
    keys.move = Vec3{right, 0, forward}.Normalized();
    keys.run = in.GetKey("left shift") || in.GetKey("right shift");
    keys.jump = in.GetKeyDown("space");
    keys.interact = in.GetKeyDown("e");
    return keys;
}

namespace {
// A HUD button's press, once: true in the frame the finger goes down on it.
bool PressedNow(const engine::Ref<engine::SceneObject>& object, bool& held) {
    bool down = false;
    // A missing or hidden button counts as up and clears `held`, so one that reappears already
    // pressed reports a new press.
    if (const engine::SceneObject* o = object.Get(); o && o->activeInHierarchy()) {
        const auto* button = o->GetComponent<engine::Button>();
        down = button && button->IsPressed();
    }
    const bool now = down && !held;
    held = down;
    return now;
}
} // namespace

AvatarControls AvatarControls::FromHud(const MobileHud& hud, float runPush, bool& jumpHeld, bool& interactHeld) {
    AvatarControls thumbs;
    if (const engine::SceneObject* stick = hud.AvatarJoystick.Get(); stick && stick->activeInHierarchy()) {
        if (const auto* joystick = stick->GetComponent<VirtualJoystick>()) {
            const Vec3 push = joystick->Value();
            // Not normalised, so a half push stays a half-length move.
            thumbs.move = {push.x, 0, push.y};
            thumbs.run = push.Length() >= runPush;
        }
    }
    thumbs.jump = PressedNow(hud.AvatarJump, jumpHeld);
    thumbs.interact = PressedNow(hud.AvatarInteract, interactHeld);
    return thumbs;
}

AvatarControls AvatarControls::Combine(const AvatarControls& a, const AvatarControls& b) {
    AvatarControls both;
    // Picked rather than added, so the length never exceeds the longer input; a tie takes `a`.
    both.move = a.move.LengthSquared() >= b.move.LengthSquared() ? a.move : b.move;
    both.run = a.run || b.run;
    both.jump = a.jump || b.jump;
    both.interact = a.interact || b.interact;
    return both;
}

} // namespace platform::avatar
