#pragma once
#include "engine/core/Behaviour.h"

// Free ride's own objects (gifts, quest markers, the bus route): the career levels, which share
// the city, start with them hidden.
class HideOnMission : public engine::Behaviour {
public:
    void OnFirstFrame() override;
};
