#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform::avatar {

// The on-foot HUD's thumb stick (the HUD's AvatarJoystick): held by the finger (or the mouse)
// that pressed it, pushed by dragging away from its middle, back to rest when let go.
class VirtualJoystick : public engine::Behaviour {
public:
    float radius = 0;                      // pixels of drag for a full push; 0: half the control's smaller side
    float deadZone = 0.1f;                 // pushes shorter than this fraction count as none
    engine::Ref<engine::SceneObject> knob; // drawn where the thumb is, if set

    // Where the stick is pushed: x right, y up (screen up), length 0..1.
    engine::Vec3 Value() const { return value_; }
    bool IsHeld() const { return held_; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDeactivated() override;

private:
    void Push(const engine::Vec3& pointer);
    void Release();
    float RadiusPixels() const;
    bool held_ = false;
    int pointerId_ = 0;
    uint64_t lastTouchFrame_ = 0;
    engine::Vec3 centre_; // pixels
    engine::Vec3 value_;
};

} // namespace platform::avatar
