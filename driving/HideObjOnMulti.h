#pragma once
#include "engine/core/Behaviour.h"

// On an object that belongs to single play only: online it is hidden as the scene starts.
class HideObjOnMulti : public engine::Behaviour {
public:
    void OnFirstFrame() override;
};
