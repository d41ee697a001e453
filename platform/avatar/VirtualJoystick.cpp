/*
 * Turns one pointer's press and drags into a stick value and moves the knob to match. A press
 * fixes the pointer and the centre, Push computes the value from there, and OnFrame polls the
 * input to notice the release. Everything is measured in pixels against the radius from
 * RadiusPixels.
 */
#include "platform/avatar/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace platform::avatar {

using engine::Vec3;

namespace {
constexpr float kRadiusWithoutRect = 80; // pixels
}

float VirtualJoystick::RadiusPixels() const {
    if (radius > 0) return radius;
    if (const auto* rect = Owner()->GetComponent<engine::RectTransform>()) {
        const float side = std::min(rect->ScreenRect().width, rect->ScreenRect().height);
        // A rectangle not laid out yet has no usable size. Falling through to the constant keeps
        // the radius above zero, which Push divides by.
        if (side > 1) return side * 0.5f;
    }
    return kRadiusWithoutRect;
}

void VirtualJoystick::OnPointerDown(const engine::PointerEvent& e) {
    held_ = true;
    pointerId_ = e.pointerId;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
    // The stick's middle is the control's; one with no laid-out rectangle centres on the press.
    centre_ = e.position;
    if (const auto* rect = Owner()->GetComponent<engine::RectTransform>(); rect && rect->ScreenRect().width > 1) {
        const engine::UiVec2 c = rect->ScreenRect().Center();
        centre_ = {c.x, c.y, 0};
    }
    // A press away from the middle counts as a push at once, without waiting for a drag.
    Push(e.position);
}

void VirtualJoystick::OnDragged(const engine::PointerEvent& e) {
    if (!held_) return;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
    Push(e.position);
}

void VirtualJoystick::Push(const Vec3& pointer) {
    const float r = RadiusPixels();
    // Screen y runs down, so it is flipped to make up positive: with radius 80, a pointer 40
    // pixels above the centre gives y = 0.5.
    Vec3 push{(pointer.x - centre_.x) / r, (centre_.y - pointer.y) / r, 0};
    const float length = push.Length();
    // Past the rim only the length is cut to 1; the direction stays.
    if (length > 1) push = push / length;
    // The value isn't rescaled outside the dead zone: with 0.1 it steps from 0 straight to 0.1.
    value_ = length < deadZone ? Vec3{} : push;
    if (engine::SceneObject* k = knob.Get()) {
        if (auto* rect = k->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {value_.x * r, -value_.y * r};
    }
}

void VirtualJoystick::Release() {
    held_ = false;
    value_ = {};
    if (engine::SceneObject* k = knob.Get()) {
        if (auto* rect = k->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {};
    }
}

void VirtualJoystick::OnFrame() {
    engine::World& world = engine::World::Current();
    const engine::Input& in = world.input();
    // Let go: the finger (or mouse button) that took the stick is up and has not moved it for a
    // frame; the other thumb may stay on the screen.
    const bool down = pointerId_ == engine::Input::kMousePointerId ? in.GetPointer(0) : in.GetTouch(pointerId_);
    // A drag in frame 10 keeps the stick held through frame 11, so frame 12 is the earliest
    // release.
    if (held_ && !down && world.time().frameCount > lastTouchFrame_ + 1) Release();
}

void VirtualJoystick::OnDeactivated() { Release(); }

REFLECT_TYPE(VirtualJoystick) {
    FIELD(radius);
    FIELD(deadZone);
    FIELD(knob);
}

} // namespace platform::avatar
