#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "platform/avatar/IkGoal.h"

namespace platform::avatar {

// Places the avatar's hands and feet on targets an ability gives (the hands on a steering wheel,
// the feet on the pedals) with two-bone inverse kinematics after the animation has posed the
// figure: each arm is upper arm, forearm and hand, each leg upper leg, shin and foot, and the
// elbow and knee goals are the poles the joints bend towards. A target fades in and out over
// the transition it was given. The bones are found by their paths below the character's object.
//
// Without an animation posing the bones, the pose the limbs had before the IK moved them is
// put back once their targets are cleared.
class AvatarIK : public engine::Behaviour {
public:
    AvatarIK();

    std::string leftUpperLeg = "Hips/LegL";
    std::string leftLowerLeg = "Hips/LegL/ShinL";
    std::string leftFoot = "Hips/LegL/ShinL/FootL";
    std::string rightUpperLeg = "Hips/LegR";
    std::string rightLowerLeg = "Hips/LegR/ShinR";
    std::string rightFoot = "Hips/LegR/ShinR/FootR";
    std::string leftUpperArm = "Hips/Spine/ArmL";
    std::string leftLowerArm = "Hips/Spine/ArmL/ForearmL";
    std::string leftHand = "Hips/Spine/ArmL/ForearmL/HandL";
    std::string rightUpperArm = "Hips/Spine/ArmR";
    std::string rightLowerArm = "Hips/Spine/ArmR/ForearmR";
    std::string rightHand = "Hips/Spine/ArmR/ForearmR/HandR";
    bool matchTargetRotation = true; // hands and feet also take their target's rotation

    // The goal follows `target` from now on, fading in over `transitionSeconds` (0: at once).
    void SetAbilityIkTarget(IkGoal goal, engine::SceneObject* target, float transitionSeconds);
    // The goal lets go, fading out over the transition it was set with.
    void ClearAbilityIkTarget(IkGoal goal);
    engine::SceneObject* AbilityIkTarget(IkGoal goal) const;
    float GoalWeight(IkGoal goal) const; // 0..1

    // Places the limbs now, the goals' fades advanced by `seconds`; OnLateFrame does it each frame.
    void Apply(float seconds);
    void OnLateFrame() override;

private:
    struct Goal {
        engine::Ref<engine::SceneObject> target;
        float weight = 0;
        float seconds = 0;
        bool set = false;
    };
    struct Bone {
        engine::Ref<engine::SceneObject> object;
        engine::Quat before;  // its local rotation before the IK moved it
        engine::Quat written; // what the IK left it at
        bool moved = false;
    };
    struct Limb {
        std::array<std::string AvatarIK::*, 3> paths{}; // upper bone, lower bone, hand or foot
        IkGoal end = IkGoal::LeftFoot, pole = IkGoal::LeftKnee;
        bool leg = true;
        std::array<Bone, 3> bones;
    };

    void Fade(Goal& goal, float seconds);
    bool FindBones(Limb& limb);
    void Solve(Limb& limb);

    std::array<Goal, kIkGoalCount> goals_;
    std::array<Limb, 4> limbs_; // legs, then arms, left first
};

} // namespace platform::avatar
