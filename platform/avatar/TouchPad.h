#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform::avatar {

// The on-foot HUD's camera pad (the HUD's AvatarTouchPad): the drags it takes are handed to
// whoever asks, the avatar's camera orbiting by them.
class TouchPad : public engine::Behaviour {
public:
    // Pixels dragged over the pad since the last call.
    engine::Vec3 TakeDrag();

    void OnDragged(const engine::PointerEvent& e) override { drag_ += e.delta; }
    void OnDeactivated() override { drag_ = {}; }

private:
    engine::Vec3 drag_;
};

} // namespace platform::avatar
