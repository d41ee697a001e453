/*
 * Turns a named control into a queued touch at its centre, and later into the matching lift. Hold
 * finds the control, refuses it with a reason if it cannot be pressed, and keeps the finger in
 * held_; ReleaseDue lifts the fingers that are due and drops their entries. ReleaseDue must be
 * called regularly, since no finger is lifted on time without it. Times are unscaled, so slowing
 * the game's time does not lengthen a hold.
 */
#include "app/game/ControlHolds.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "platform/vehicle/MobileHud.h"

using engine::SceneObject;
using engine::World;

namespace {
// Clear of the platform's own fingers, which it numbers from 0.
constexpr int kFirstScriptFinger = 1000;

std::string SchemeName(platform::ControlScheme scheme) {
    switch (scheme) {
    case platform::ControlScheme::TouchScreen: return "touch buttons";
    case platform::ControlScheme::Gyro: return "tilt";
    case platform::ControlScheme::SteeringWheel: return "steering wheel";
    case platform::ControlScheme::Joystick: return "joystick";
    }
    return "unknown";
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// The HUD's names are tried first, so they win over an equal scene path. The error is written only
// when both searches fail.
SceneObject* FindControl(World& world, const std::string& control, std::string& error) {
    platform::MobileHud* hud = platform::MobileHud::Instance();
    if (hud) {
        if (SceneObject* o = hud->ControlObject(control)) return o;
    }
    if (SceneObject* o = world.FindByPath(control)) return o;
    error = "no on-screen control named '" + control + "' in scene '" + world.ActiveScene().Name() + "' (" +
            (hud ? "the driving HUD's are " + Joined(platform::MobileHud::ControlNames()) + ", or give a path"
                 : "it has no driving HUD, and no object has that path") +
            ")";
    return nullptr;
}

// Why a player could not press the control now; empty when they could.
std::string WhyNotPressable(SceneObject& control, const std::string& name, engine::UiVec2& centre) {
    const std::string what = "the on-screen control '" + name + "' (" + control.Path() + ")";
    if (!control.activeInHierarchy()) {
        // The walk goes up and keeps the last inactive object it meets. If both a button and the
        // panel round it are off, the panel is named, since it has to be shown first.
        const SceneObject* hidden = &control;
        for (const SceneObject* o = &control; o; o = o->Parent())
            if (!o->activeSelf()) hidden = o;
        std::string why = what + " is hidden: '" + hidden->Path() + "' is not active";
        platform::VehicleSceneManager* scene = platform::VehicleSceneManager::Instance();
        // The control scheme is mentioned only when the control itself is the outermost inactive
        // object, not when a parent hides it.
        if (hidden == &control && scene) why += " with the " + SchemeName(scene->mobileController) + " controls";
        return why;
    }
    auto* selectable = control.GetComponent<engine::Selectable>();
    if (!selectable) return what + " is no button";
    if (!selectable->IsInteractable()) return what + " is not interactable";
    engine::UiSystem& ui = engine::UiSystem::Instance();
    const std::optional<engine::UiRect> rect = ui.ScreenRectOf(control);
    if (!rect) return what + " is not on the screen";
    centre = rect->Center();
    SceneObject* hit = ui.HitTest(centre.x, centre.y);
    // The touch may hit a label or picture inside the control, so the walk goes up from what was
    // hit; meeting the control on the way counts as reaching it.
    for (SceneObject* o = hit; o; o = o->Parent())
        if (o == &control) return {};
    return what + " is covered by " + (hit ? "'" + hit->Path() + "'" : "nothing that takes a touch");
}
} // namespace

int ControlHolds::FreeFingerId() const {
    // Gives the lowest free number: with 1000 and 1002 in use it returns 1001.
    for (int id = kFirstScriptFinger;; ++id) {
        const bool taken = std::any_of(held_.begin(), held_.end(), [id](const auto& h) { return h.second.id == id; });
        if (!taken) return id;
    }
}

bool ControlHolds::Hold(World& world, const std::string& name, double seconds, std::string& error) {
    SceneObject* control = FindControl(world, name, error);
    if (!control) return false;
    engine::UiVec2 centre;
    error = WhyNotPressable(*control, name, centre);
    if (!error.empty()) return false;
    engine::Input& input = world.input();
    const double releaseAt = world.time().unscaledTime + seconds;
    // Filed under the object's path and not the name given, so a HUD name and the path of the same
    // control share one finger.
    auto [it, added] = held_.try_emplace(control->Path());
    Finger& finger = it->second;
    if (added) {
        // The new entry is already in the map, but its id of 0 lies below the script's range and
        // blocks no number.
        finger.id = FreeFingerId();
    } else {
        // A shorter second hold does not cut the first: held until 15 s, a hold of 2 s made at 11
        // s leaves it at 15.
        finger.releaseAt = std::max(finger.releaseAt, releaseAt);
        // Still down on it (or going down at this coming frame): the control stays held. A finger
        // the control lost meanwhile (it was hidden under the finger) is lifted and put down again.
        auto* selectable = control->GetComponent<engine::Selectable>();
        // A touch queued in this same frame has not reached the control yet, so IsPressed alone
        // would make a second hold lift it and press again.
        const bool landing = finger.downFrame == world.time().frameCount;
        if (finger.control.Get() == control && (landing || selectable->IsPressed())) return true;
        // Lifted where it went down, before the position is overwritten below.
        input.QueueTouch(finger.id, false, finger.x, finger.y);
    }
    finger.x = centre.x;
    finger.y = centre.y;
    finger.releaseAt = std::max(finger.releaseAt, releaseAt);
    finger.control = control;
    finger.downFrame = world.time().frameCount;
    input.QueueTouch(finger.id, true, finger.x, finger.y);
    return true;
}

void ControlHolds::ReleaseDue(World& world) {
    const double now = world.time().unscaledTime;
    for (auto it = held_.begin(); it != held_.end();) {
        // The margin lets a time that rounding left just above now count as due, instead of
        // waiting another frame.
        if (now + 1e-9 >= it->second.releaseAt) {
            world.input().QueueTouch(it->second.id, false, it->second.x, it->second.y);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}
