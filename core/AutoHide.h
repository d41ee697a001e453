#pragma once
#include "engine/core/Behaviour.h"

// Hides its own object a set time after each time it is shown (toasts, hints).
class AutoHide : public engine::Behaviour {
public:
    float secondsToHide = 0;

    void OnActivated() override;
    void HideInSeconds();
};
