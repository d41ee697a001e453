#pragma once
#include "engine/core/Behaviour.h"

// A checkpoint that goes once passed; the finish zone can demand that all of them are gone.
class CheckpointWithHide : public engine::Behaviour {
public:
    void OnZoneEnter(engine::Collider& other) override;
};
