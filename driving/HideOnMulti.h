#pragma once
#include "engine/core/Behaviour.h"

// On an object that belongs to online play only (whatever the name says): in single play it is
// destroyed as the scene starts.
class HideOnMulti : public engine::Behaviour {
public:
    void OnFirstFrame() override;
};
