#pragma once
#include "engine/core/Behaviour.h"

// Reports that the player has removed the advertisements; the ad service decides what follows.
class reklamkaldir : public engine::Behaviour {
public:
    void OnCreated() override;
};
