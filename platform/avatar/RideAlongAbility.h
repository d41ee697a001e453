#pragma once
#include "engine/core/Handle.h"
#include "platform/avatar/Ability.h"

namespace platform::avatar {

// Keeps the character on a moving object (a car's seat): while it has a target the character
// takes the target's position and rotation every physics step and at the end of every frame,
// and neither walks nor falls. Setting a target starts the ability, clearing it stops it; a
// target that is destroyed ends the ride.
class RideAlongAbility : public Ability {
public:
    void SetTarget(engine::SceneObject* target);
    void ClearTarget();
    engine::SceneObject* Target() const { return target_.Get(); }

    void AbilityStopped(bool force) override;

private:
    engine::Ref<engine::SceneObject> target_;
};

} // namespace platform::avatar
