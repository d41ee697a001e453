#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace engine {
class Collider;
}

// A volume round the player's car: each time a computer-driven car's collider enters it, the car
// loses a contact's worth of health and is outlined; the contact that empties its bar catches it
// (2000 coins, the thief-caught popup, the chase's completed panel, the direction arrow hidden)
// and the car is taken away. Only the car this device drives catches: another player's copy of
// a car carries the volume too, and catches nothing here.
//
// The volume is a box the physics is asked about every step (what overlaps it now that did not
// before has entered it), not a trigger collider: a trigger on the car's body would be one more
// zone on the car, and every zone, sensor and mud pit the car passes would reach the car's own
// zone rules a second time through it.
class CarCollider : public engine::Behaviour {
public:
    static constexpr int kCatchReward = 2000;

    engine::Ref<engine::SceneObject> car; // the car's root
    engine::Vec3 zoneCenter;              // the box, in this object's frame
    engine::Vec3 zoneSize{2.5f, 2, 5.2f};

    void OnPhysicsStep() override;
    void OnDeactivated() override;
    void OnZoneEnter(engine::Collider& other) override;

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};
