#pragma once
#include <vector>

#include "engine/core/SceneObject.h"
#include "platform/avatar/InteractAbility.h"

namespace engine {
class Collider;
}
namespace platform {
class VehicleController;
}
class VehicleDriverRig;

// The walking avatar gets into a car it has walked up to and pressed to interact with: it takes
// the driver's seat (riding the rig's seat-follow object, hands and feet on the rig's targets),
// no longer bumps into the car, and the car is the player's to drive. Interacting again gets it
// out at the door where it got in, unless something stands there.
class DriveAbility : public platform::avatar::InteractAbility {
public:
    engine::Ref<platform::VehicleController> m_CarController;
    engine::Ref<VehicleDriverRig> m_DriverRig;
    engine::Ref<engine::SceneObject> m_Vehicle;
    std::vector<engine::Ref<engine::Collider>> m_OriginalColliders;
    engine::Ref<engine::SceneObject> InteractLocation;

    bool ShouldBlockAbilityStart(platform::avatar::Ability* starting) override;
    void AbilityStarted() override;
    bool CanStopAbility() override;
    bool CanForceStopAbility() override;
    void AbilityStopped(bool force) override;
    // True when the avatar may get out at `exitCollider`'s box: nothing solid stands in it.
    bool ExitDriverBlocked(engine::Collider* exitCollider);
};
