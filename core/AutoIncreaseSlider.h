#pragma once
#include "engine/core/Behaviour.h"

// Fills the slider on its object from empty at a steady rate each time it is shown (a timer
// bar); the slider's own maximum stops it.
class AutoIncreaseSlider : public engine::Behaviour {
public:
    float secondsToIncrease = 1; // slider value added per second

    void OnActivated() override;
    void OnFrame() override;
};
