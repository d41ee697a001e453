#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UiVec2.h"

class OrbitCamera;

// Turns the garage camera by dragging anywhere on the garage's drag area: the drag sets the
// yaw and pitch aimed at, and the camera eases towards them.
class SmoothRotator : public engine::Behaviour {
public:
    engine::Ref<OrbitCamera> camScript;
    engine::UiVec2 m_x_y; // yaw, then pitch, aimed at, in degrees
    float Speed = 10;     // easing rate per second

    void OnDragged(const engine::PointerEvent& drag) override;
    void OnFrame() override;
};
