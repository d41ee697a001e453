#pragma once
#include "engine/core/Behaviour.h"

// On a trigger volume round the player's car: each time a computer-driven car's collider enters
// it, the car loses a contact's worth of health and is outlined; the contact that empties its
// bar catches it (2000 coins, the thief-caught popup, the chase's completed panel, the direction
// arrow hidden) and the car is taken away.
class CarCollider : public engine::Behaviour {
public:
    static constexpr int kCatchReward = 2000;

    // Parts of its own car, for the scene's reference; no rule reads them.
    engine::Ref<engine::SceneObject> car;

    void OnZoneEnter(engine::Collider& other) override;
};
