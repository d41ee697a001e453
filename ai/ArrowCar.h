#pragma once
#include "engine/core/Behaviour.h"

// The direction arrow over the player's car: it points at `target`, the car the chase quest
// chose. Hidden in the menu's showroom.
class ArrowCar : public engine::Behaviour {
public:
    static ArrowCar* instance;
    engine::Ref<engine::SceneObject> target;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
};
