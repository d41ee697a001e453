/*
 * Seats a walking avatar in the car it interacted with and later puts it back on foot.
 * AbilityStarted records the car, its rig, the avatar's colliders and the detected object.
 * CanStopAbility tests the box at that object, and AbilityStopped works from the same records to
 * undo the seating. Both ends switch the on-screen controls through ExitCarBtn.
 */
#include "driving/DriveAbility.h"

#include "driving/ExitCarBtn.h"
#include "driving/VehicleDriverRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/AvatarController.h"
#include "platform/avatar/AvatarIK.h"
#include "platform/avatar/IkTargetMarker.h"
#include "platform/avatar/ItemAbility.h"
#include "platform/avatar/RideAlongAbility.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using platform::avatar::IkGoal;

namespace {

// The rig's limb targets in the order the seat places and frees them.
std::vector<engine::SceneObject*> LimbTargets(const VehicleDriverRig& rig) {
    return {rig.LeftFootIKTarget.Get(),  rig.RightFootIKTarget.Get(), rig.LeftHandIKTarget.Get(),
            rig.RightHandIKTarget.Get(), rig.LeftKneeIKTarget.Get(),  rig.RightKneeIKTarget.Get(),
            rig.LeftElbowIKTarget.Get(), rig.RightElbowIKTarget.Get()};
}

// Only the first recorded collider is switched. As a trigger it still detects overlaps but pushes
// nothing, so the seated avatar and the car do not shove each other.
void SetSolid(std::vector<engine::Ref<engine::Collider>>& colliders, bool solid) {
    if (!colliders.empty() && colliders.front()) colliders.front()->isTrigger = !solid;
}

} // namespace

bool DriveAbility::ShouldBlockAbilityStart(platform::avatar::Ability* starting) {
    // No item is used from the driver's seat.
    return dynamic_cast<platform::avatar::ItemAbility*>(starting) != nullptr;
}

bool DriveAbility::CanForceStopAbility() { return false; }

bool DriveAbility::CanStopAbility() {
    return ExitDriverBlocked(InteractLocation ? InteractLocation->GetComponent<engine::Collider>() : nullptr);
}

bool DriveAbility::ExitDriverBlocked(engine::Collider* exitCollider) {
    auto* box = dynamic_cast<engine::BoxCollider*>(exitCollider);
    // With no box to test, getting out is allowed. This covers a missing InteractLocation, a null
    // collider and a collider of another shape, since the cast gives null for each.
    if (!box) return true;
    const engine::SceneObject& at = *box->Owner();
    const engine::Vec3 scale = at.WorldScale();
    const engine::Vec3 centre = at.TransformPoint(box->center);
    // The overlap test takes half extents in world units: a size of 2, 2, 1 under a scale of 1, 1,
    // 2 becomes 2, 2, 2 and then 1, 1, 1.
    const engine::Vec3 half = box->size.Scaled(scale) * 0.5f;
    platform::avatar::AvatarController* avatar = Controller();
    const uint32_t solid = avatar ? uint32_t(avatar->solidObjectLayers) : engine::kAllLayers;
    return engine::PhysicsWorld::Get().OverlapBox(centre, half, at.WorldRotation(), solid, false).empty();
}

void DriveAbility::AbilityStarted() {
    platform::avatar::AvatarController* avatar = Controller();
    engine::SceneObject* detected = DetectedObject();
    auto* car = detected ? detected->GetComponentInParent<platform::VehicleController>() : nullptr;
    // Leaves before anything is recorded or moved when the detected object has no vehicle
    // controller on it or above it.
    if (!avatar || !car) return;
    m_Vehicle = car->Owner();
    m_CarController = car;
    m_DriverRig = m_Vehicle->GetComponentInChildren<VehicleDriverRig>(true);

    // The list from an earlier ride has to go first, because SetSolid acts on the front entry.
    m_OriginalColliders.clear();
    for (const auto& collider : avatar->Colliders()) m_OriginalColliders.push_back(collider);
    SetSolid(m_OriginalColliders, false);

    // Without a rig the avatar is only placed at the car's own position and rotation; it gets no
    // ride-along target and no limb targets.
    if (!m_DriverRig) {
        avatar->SetPosition(m_Vehicle->WorldPosition());
        avatar->SetRotation(m_Vehicle->WorldRotation());
        engine::Log::Info("The vehicle '" + m_Vehicle->Path() + "' has no driver rig; '" + avatar->Owner()->Path() +
                          "' sits at its middle");
    } else if (engine::SceneObject* seat = m_DriverRig->newFollowObject.Get()) {
        avatar->RideAlong()->SetTarget(seat);
        avatar->SetPosition(seat->WorldPosition());
        avatar->SetRotation(seat->WorldRotation());
        if (auto* ik = avatar->Owner()->GetComponent<platform::avatar::AvatarIK>()) {
            const std::vector<engine::SceneObject*> targets = LimbTargets(*m_DriverRig);
            for (engine::SceneObject* target : targets) {
                auto* marker = target ? target->GetComponent<platform::avatar::IkTargetMarker>() : nullptr;
                // The marker on a target, not its place in the list, decides which limb goal it
                // drives. Targets that are missing or carry no marker are skipped.
                if (marker) ik->SetAbilityIkTarget(marker->Goal(), target, 0);
            }
        }
    }
    // The figure sits rather than stands in the seat.
    if (auto* animator = avatar->Owner()->GetComponent<engine::Animator>()) animator->SetBool("Seated", true);
    car->canControl = true;
    car->StartEngine();
    InteractLocation = detected;
    // The player drives with the controls of the scheme chosen in the settings.
    ExitCarBtn::ShowHudFor(true);
}

void DriveAbility::AbilityStopped(bool) {
    if (platform::VehicleController* car = m_CarController.Get()) {
        // The throttle is zeroed as control is taken away, so the last pedal value does not stay
        // behind in a car nobody drives. The engine is left running.
        car->fuelInput = 0;
        car->engineRunning = true;
        car->canControl = false;
    }
    platform::avatar::AvatarController* avatar = Controller();
    if (!avatar) return;
    // The ride ends before the avatar is moved, so the seat no longer leads it when it is placed
    // at the exit.
    avatar->RideAlong()->ClearTarget();
    if (InteractLocation) {
        avatar->SetPosition(InteractLocation->WorldPosition());
        avatar->SetRotation(InteractLocation->WorldRotation());
    }
    // Made solid after the move rather than before, so that it does not collide with the car while
    // still in the seat.
    SetSolid(m_OriginalColliders, true);
    if (auto* animator = avatar->Owner()->GetComponent<engine::Animator>()) animator->SetBool("Seated", false);
    // Clears every goal, because which ones the rig filled is not recorded.
    if (auto* ik = avatar->Owner()->GetComponent<platform::avatar::AvatarIK>())
        for (int goal = 0; goal < platform::avatar::kIkGoalCount; ++goal) ik->ClearAbilityIkTarget(IkGoal(goal));
    // Back on foot: the thumbs and keys walk again.
    ExitCarBtn::ShowHudFor(false);
}

REFLECT_TYPE(DriveAbility) {
    t.Base<platform::avatar::InteractAbility>();
    FIELD(m_CarController);
    FIELD(m_DriverRig);
    FIELD(m_Vehicle);
    FIELD(InteractLocation);
}
