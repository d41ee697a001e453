/*
 * Bends the avatar's arms and legs towards goal targets, starting from the pose the bones already
 * have. Setting or clearing a target only changes that goal's state; Apply then advances the fades
 * and solves each limb from the resulting weights, in that order. A limb reads two goals, one for
 * its end and one for its pole, and remembers the rotations it wrote, so the next pass can tell a
 * newly animated pose from its own leftover.
 */
#include "platform/avatar/AvatarIK.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/TwoBoneIk.h"

namespace platform::avatar {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

AvatarIK::AvatarIK() {
    using I = AvatarIK;
    // Paths are member pointers, so the strings are read when bones are looked up, not at
    // construction.
    limbs_[0] = {{&I::leftUpperLeg, &I::leftLowerLeg, &I::leftFoot}, IkGoal::LeftFoot, IkGoal::LeftKnee, true, {}};
    limbs_[1] = {{&I::rightUpperLeg, &I::rightLowerLeg, &I::rightFoot}, IkGoal::RightFoot, IkGoal::RightKnee, true, {}};
    limbs_[2] = {{&I::leftUpperArm, &I::leftLowerArm, &I::leftHand}, IkGoal::LeftHand, IkGoal::LeftElbow, false, {}};
    limbs_[3] = {
        {&I::rightUpperArm, &I::rightLowerArm, &I::rightHand}, IkGoal::RightHand, IkGoal::RightElbow, false, {}};
}

void AvatarIK::SetAbilityIkTarget(IkGoal goal, SceneObject* target, float transitionSeconds) {
    const int i = int(goal);
    if (i < 0 || i >= kIkGoalCount) return;
    Goal& g = goals_[size_t(i)];
    if (!target) {
        ClearAbilityIkTarget(goal);
        return;
    }
    g.target = target;
    g.set = true;
    g.seconds = std::max(transitionSeconds, 0.0f);
    // Otherwise the weight carries on from its present value: a goal retargeted at 0.4 does not
    // restart from 0.
    if (g.seconds == 0) g.weight = 1;
}

void AvatarIK::ClearAbilityIkTarget(IkGoal goal) {
    const int i = int(goal);
    if (i < 0 || i >= kIkGoalCount) return;
    Goal& g = goals_[size_t(i)];
    g.set = false;
    // With a transition the target is kept, because Solve still blends from its position until
    // Fade reaches 0 and drops it.
    if (g.seconds == 0) {
        g.weight = 0;
        g.target.Reset();
    }
}

SceneObject* AvatarIK::AbilityIkTarget(IkGoal goal) const {
    const int i = int(goal);
    return i >= 0 && i < kIkGoalCount && goals_[size_t(i)].set ? goals_[size_t(i)].target.Get() : nullptr;
}

float AvatarIK::GoalWeight(IkGoal goal) const {
    const int i = int(goal);
    return i >= 0 && i < kIkGoalCount && goals_[size_t(i)].target ? goals_[size_t(i)].weight : 0.0f;
}

void AvatarIK::OnLateFrame() { Apply(engine::World::Current().time().deltaTime); }

void AvatarIK::Fade(Goal& g, float seconds) {
    if (g.set && !g.target) g.set = false; // its target is gone
    const float aim = g.set ? 1.0f : 0.0f;
    // With a 0.5 s transition and a 0.1 s step the weight moves by 0.2 a pass, stopping exactly at
    // its aim. Zero is handled apart to avoid the division.
    if (g.seconds <= 0)
        g.weight = aim;
    else if (g.weight < aim)
        g.weight = std::min(aim, g.weight + seconds / g.seconds);
    else
        g.weight = std::max(aim, g.weight - seconds / g.seconds);
    if (!g.set && g.weight == 0) g.target.Reset();
}

void AvatarIK::Apply(float seconds) {
    for (Goal& g : goals_) Fade(g, seconds);
    for (Limb& limb : limbs_) Solve(limb);
}

bool AvatarIK::FindBones(Limb& limb) {
    for (size_t i = 0; i < limb.bones.size(); ++i) {
        Bone& bone = limb.bones[i];
        // Found bones are kept; only an empty handle is looked up again, and its saved rotations
        // no longer apply. One missing bone leaves the whole limb unsolved.
        if (bone.object) continue;
        bone.object = Owner()->FindPath(this->*limb.paths[i]);
        bone.moved = false;
        if (!bone.object) return false;
    }
    return true;
}

void AvatarIK::Solve(Limb& limb) {
    const Goal& endGoal = goals_[size_t(limb.end)];
    const Goal& poleGoal = goals_[size_t(limb.pole)];
    const float endWeight = endGoal.target ? endGoal.weight : 0.0f;
    const float poleWeight = poleGoal.target ? poleGoal.weight : 0.0f;
    // A limb without weight still goes on if it was moved last time, so its old pose can be put
    // back. The first bone's flag speaks for all three, which are set together.
    if (endWeight <= 0 && poleWeight <= 0 && !limb.bones[0].moved) return;
    if (!FindBones(limb)) return;

    // Start from the pose the animation gave this frame; a bone nothing posed since the IK
    // last moved it goes back to how it was before.
    for (Bone& bone : limb.bones) {
        SceneObject* o = bone.object.Get();
        if (bone.moved && o->LocalRotation() == bone.written) o->SetLocalRotation(bone.before);
        bone.before = o->LocalRotation();
        bone.moved = false;
    }
    if (endWeight <= 0 && poleWeight <= 0) return;

    SceneObject* upper = limb.bones[0].object.Get();
    SceneObject* lower = limb.bones[1].object.Get();
    SceneObject* end = limb.bones[2].object.Get();
    const Vec3 root = upper->WorldPosition(), middle = lower->WorldPosition(), tip = end->WorldPosition();
    // At weight 0.25 the tip aims a quarter of the way from its animated place to the target.
    const Vec3 target = endWeight > 0 ? Lerp(tip, endGoal.target->WorldPosition(), endWeight) : tip;

    // The side the joint bends to now: knees forward, elbows back when the limb is straight.
    const Vec3 along = (tip - root).Normalized();
    // The middle joint's offset from the root-to-tip line: root (0, 0, 0), tip (0, -2, 0) and
    // middle (0, -1, 0.1) give (0, 0, 0.1).
    Vec3 bendNow = (middle - root) - along * Dot(middle - root, along);
    if (bendNow.LengthSquared() < 1e-8f) bendNow = limb.leg ? Owner()->Forward() : -Owner()->Forward();
    const Vec3 poleNow = middle + bendNow.Normalized();
    const Vec3 pole = poleWeight > 0 ? Lerp(poleNow, poleGoal.target->WorldPosition(), poleWeight) : poleNow;

    const TwoBoneSolution solution = SolveTwoBone(root, middle, tip, target, pole);
    upper->SetWorldRotation(
        (FromToRotation(middle - root, solution.middle - root) * upper->WorldRotation()).Normalized());
    // Read again after the upper bone turned, since that carries the lower bone and the end with
    // it.
    const Vec3 bentMiddle = lower->WorldPosition();
    lower->SetWorldRotation(
        (FromToRotation(end->WorldPosition() - bentMiddle, solution.end - bentMiddle) * lower->WorldRotation())
            .Normalized());
    // Comes last, because turning the bones above also turns the end.
    if (matchTargetRotation && endWeight > 0)
        end->SetWorldRotation(Quat::Slerp(end->WorldRotation(), endGoal.target->WorldRotation(), endWeight));

    for (Bone& bone : limb.bones) {
        // Read back from the object, so the next pass's equality test compares against the
        // rotation as stored.
        bone.written = bone.object->LocalRotation();
        bone.moved = true;
    }
}

REFLECT_TYPE(AvatarIK) {
    FIELD(leftUpperLeg);
    FIELD(leftLowerLeg);
    FIELD(leftFoot);
    FIELD(rightUpperLeg);
    FIELD(rightLowerLeg);
    FIELD(rightFoot);
    FIELD(leftUpperArm);
    FIELD(leftLowerArm);
    FIELD(leftHand);
    FIELD(rightUpperArm);
    FIELD(rightLowerArm);
    FIELD(rightHand);
    FIELD(matchTargetRotation);
}

} // namespace platform::avatar
