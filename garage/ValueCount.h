#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Slider;
}

// Step buttons for a slider: each press moves it by MainInt, within the slider's own range.
class ValueCount : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> MainSlider;
    float MainInt = 0.1f;

    void PlusVal();
    void MinusVal();

private:
    void Step(float delta);
};
