/*
 * At the first frame it warns about whatever the rig lacks, fills in the seat and look points, and
 * creates the seat-follow object that receives both. From then on FollowVehiclePosition does the
 * moving and the rig has no work of its own. The order matters: the follow object destroys itself
 * when either point is missing, so the fallbacks come before the handover.
 */
#include "driving/VehicleDriverRig.h"

#include "driving/FollowVehiclePosition.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/vehicle/VehicleController.h"

namespace {
// The rig's object named after a message, so a designer finds the car it is about.
void Complain(const std::string& message, const engine::SceneObject& rig) {
    // Messages end in a space because the quoted path is joined straight on, as in: Look Position
    // was not assigned 'Car/Rig'.
    engine::Log::Warning(message + "'" + rig.Path() + "'");
}
} // namespace

void VehicleDriverRig::OnFirstFrame() {
    // Only a rig on the car's own object holds the car; one on a child (as the cars have it)
    // leaves the car's controls as they are.
    m_CarController = Owner()->GetComponent<platform::VehicleController>();
    if (m_CarController) m_CarController->canControl = true;
    if (!drivePosition) {
        Complain("Drive Position was not assigned ", *Owner());
        // The rig's own object stands in for the seat, since the creation below reads a position
        // and rotation through this reference.
        drivePosition = Owner();
    }
    if (!lookPosition) {
        Complain("Look Position was not assigned ", *Owner());
        lookPosition = Owner();
    }
    // The table refers to the fields themselves instead of copying them, and lives only for this
    // call.
    const struct {
        const engine::Ref<engine::SceneObject>& target;
        const char* limb;
    } limbs[] = {{LeftHandIKTarget, "Left Hand"},   {RightHandIKTarget, "Right Hand"},
                 {LeftElbowIKTarget, "Left Elbow"}, {RightElbowIKTarget, "Right Elbow"},
                 {LeftFootIKTarget, "Left Foot"},   {RightFootIKTarget, "Right Foot"},
                 {LeftKneeIKTarget, "Left Knee"},   {RightKneeIKTarget, "Right Knee"}};
    // A missing target gets a warning and no fallback; each empty one is reported separately, so a
    // rig with none set logs eight warnings.
    for (const auto& limb : limbs)
        if (!limb.target)
            Complain(std::string(limb.limb) + " IK Target is not set, so IK " + limb.limb + " won't work on this ",
                     *Owner());

    engine::World& world = engine::World::Current();
    // Created in the seat's own pose, so it is already in place before its first physics step.
    newFollowObject = world.Resources().Instantiate(FollowTemplate, drivePosition->WorldPosition(),
                                                    drivePosition->WorldRotation());
    if (!newFollowObject) {
        engine::Log::Error("VehicleDriverRig on '" + Owner()->Path() + "': no seat-follow prefab '" + FollowTemplate + "'");
        return;
    }
    // A template without this component is still created and kept, but nothing here ties it to the
    // seat.
    if (auto* follow = newFollowObject->GetComponent<FollowVehiclePosition>()) {
        follow->positionToFollow = drivePosition;
        follow->lookPosition = lookPosition;
    }
}

REFLECT_TYPE(VehicleDriverRig) {
    FIELD(m_CarController);
    FIELD(FollowTemplate);
    FIELD(newFollowObject);
    FIELD(drivePosition);
    FIELD(lookPosition);
    FIELD(LeftHandIKTarget);
    FIELD(RightHandIKTarget);
    FIELD(LeftElbowIKTarget);
    FIELD(RightElbowIKTarget);
    FIELD(LeftFootIKTarget);
    FIELD(RightFootIKTarget);
    FIELD(LeftKneeIKTarget);
    FIELD(RightKneeIKTarget);
}
