#pragma once
#include "engine/core/Behaviour.h"

// The chooser of the highway scenes.
class TrafficModeController : public engine::Behaviour {
public:
    void SetMode(int modeIndex);
    void SelectLevel(int levelIndex);
};
