// The avatar's limbs placed by inverse kinematics: a hand or foot on a target it can reach, a
// limb pointed straight at one it cannot, the joint bending towards its pole, targets fading in
// and out, and the figure's own pose back once they are cleared.
#include <gtest/gtest.h>

#include "platform/avatar/AvatarIK.h"
#include "tests/platform/avatar/AvatarTestScene.h"

namespace platform::avatar::test {
namespace {

// A figure with the default bone paths: hips a metre up, legs of 0.45 + 0.45 m hanging down,
// arms of 0.3 + 0.3 m held out sideways from the shoulders.
class AvatarIkTest : public testing::Test {
protected:
    // The offsets add up to world positions the tests below count on: shoulder (-0.2, 1.5, 0),
    // elbow (-0.5, 1.5, 0), hand (-0.8, 1.5, 0) and foot (-0.1, 0.1, 0). The figure has left limbs
    // alone, so a test of a right goal would need its bones built first.
    AvatarIkTest() {
        figure = s.world.CreateObject("Avatar");
        SceneObject* hips = Bone("Hips", figure, {0, 1, 0});
        SceneObject* legL = Bone("LegL", hips, {-0.1f, 0, 0});
        Bone("FootL", Bone("ShinL", legL, {0, -0.45f, 0}), {0, -0.45f, 0});
        SceneObject* spine = Bone("Spine", hips, {0, 0.5f, 0});
        SceneObject* armL = Bone("ArmL", spine, {-0.2f, 0, 0});
        Bone("HandL", Bone("ForearmL", armL, {-0.3f, 0, 0}), {-0.3f, 0, 0});
        ik = figure->AddComponent<AvatarIK>();
        shoulder = figure->FindPath("Hips/Spine/ArmL");
        elbow = figure->FindPath("Hips/Spine/ArmL/ForearmL");
        hand = figure->FindPath("Hips/Spine/ArmL/ForearmL/HandL");
        // An EXPECT because gtest's ASSERT macros cannot be used in a constructor. The hand's path
        // runs through the shoulder and the elbow, so this one check covers the three lookups.
        EXPECT_NE(hand, nullptr);
    }
    SceneObject* Bone(const std::string& name, SceneObject* parent, const Vec3& at) {
        SceneObject* o = s.world.CreateObject(name, parent);
        o->SetLocalPosition(at);
        return o;
    }
    // It has no parent, so its local position is its world position and tests can pass world
    // points.
    SceneObject* Target(const std::string& name, const Vec3& at) {
        SceneObject* o = s.world.CreateObject(name);
        o->SetLocalPosition(at);
        return o;
    }
    // Bones keep their lengths whatever the IK does.
    void ExpectArmLengthsKept() {
        // A solver that moved bones instead of turning them could still put the hand on its
        // target; the lengths give that away.
        EXPECT_NEAR(Distance(shoulder->WorldPosition(), elbow->WorldPosition()), 0.3f, 1e-4f);
        EXPECT_NEAR(Distance(elbow->WorldPosition(), hand->WorldPosition()), 0.3f, 1e-4f);
    }

    AvatarScene s;
    SceneObject* figure = nullptr;
    AvatarIK* ik = nullptr;
    SceneObject *shoulder = nullptr, *elbow = nullptr, *hand = nullptr;
};

TEST_F(AvatarIkTest, AHandReachesATargetWithinReach) {
    const Vec3 shoulderAt = shoulder->WorldPosition();
    // About 0.415 m from the shoulder, inside the arm's 0.6 m, so the elbow has to bend to get
    // there.
    SceneObject* wheel = Target("Wheel", shoulderAt + Vec3{-0.2f, -0.1f, 0.35f});
    wheel->SetLocalRotation(Quat::Euler(0, 0, 30));
    // The last argument is the fade time in seconds; with 0 the goal has its full weight within
    // the single frame run next.
    ik->SetAbilityIkTarget(IkGoal::LeftHand, wheel, 0);
    s.Run(1);
    EXPECT_LT(Distance(hand->WorldPosition(), wheel->WorldPosition()), 0.003f);
    EXPECT_LT(engine::AngleBetween(hand->WorldRotation(), wheel->WorldRotation()), 0.1f) << "the hand takes its grip";
    ExpectArmLengthsKept();
    EXPECT_EQ(ik->AbilityIkTarget(IkGoal::LeftHand), wheel);

    // It follows the target as it moves.
    wheel->SetLocalPosition(wheel->LocalPosition() + Vec3{0, 0.15f, -0.1f});
    // Now 0.32 m from the shoulder and still in reach. The target is not set again: moving the
    // object is enough.
    s.Run(1);
    EXPECT_LT(Distance(hand->WorldPosition(), wheel->WorldPosition()), 0.003f);
}

TEST_F(AvatarIkTest, ATargetOutOfReachIsPointedAtWithTheArmStraight) {
    const Vec3 shoulderAt = shoulder->WorldPosition();
    // About 2.3 m away, almost four times the arm's reach.
    SceneObject* far = Target("Far", shoulderAt + Vec3{0.5f, 1.0f, 2.0f});
    ik->SetAbilityIkTarget(IkGoal::LeftHand, far, 0);
    s.Run(1);
    // The arm turns about its shoulder, so the position taken before the frame still serves as the
    // start of the line. Straight along it the elbow is at 0.3 m and the hand at 0.6 m.
    const Vec3 toward = (far->WorldPosition() - shoulderAt).Normalized();
    EXPECT_LT(Distance(hand->WorldPosition(), shoulderAt + toward * 0.6f), 0.002f) << "the arm is not straight at it";
    EXPECT_LT(Distance(elbow->WorldPosition(), shoulderAt + toward * 0.3f), 0.002f);
    ExpectArmLengthsKept();
}

TEST_F(AvatarIkTest, TheElbowBendsTowardsItsPole) {
    const Vec3 shoulderAt = shoulder->WorldPosition();
    SceneObject* grip = Target("Grip", shoulderAt + Vec3{-0.1f, 0, 0.4f});
    SceneObject* pole = Target("Pole", {});
    ik->SetAbilityIkTarget(IkGoal::LeftHand, grip, 0);
    ik->SetAbilityIkTarget(IkGoal::LeftElbow, pole, 0);
    // Both sides are tried because a fixed bend that ignored the pole would pass one of them.
    for (float side : {1.0f, -1.0f}) {
        pole->SetLocalPosition(shoulderAt + Vec3{-0.2f, side * 1.0f, 0.2f});
        s.Run(1);
        EXPECT_LT(Distance(hand->WorldPosition(), grip->WorldPosition()), 0.003f);
        // The elbow lies off the shoulder-to-hand line on the pole's side (up or down).
        const Vec3 line = (grip->WorldPosition() - shoulderAt).Normalized();
        // Taking away the part along the line leaves the bend itself. With the grip 0.412 m off,
        // the elbow stands sqrt(0.3² - 0.206²) = 0.22 m from the line, so 0.1 m is a clear bend
        // and not rounding.
        const Vec3 offLine =
            (elbow->WorldPosition() - shoulderAt) - line * Dot(elbow->WorldPosition() - shoulderAt, line);
        EXPECT_GT(offLine.y * side, 0.1f) << "pole side " << side;
        ExpectArmLengthsKept();
    }
}

TEST_F(AvatarIkTest, TheKneeBendsForwardOnItsOwnAndTheFootReachesItsPedal) {
    SceneObject* foot = figure->FindPath("Hips/LegL/ShinL/FootL");
    SceneObject* knee = figure->FindPath("Hips/LegL/ShinL");
    // The hip is at (-0.1, 1, 0), so the pedal is 0.78 m away, within the leg's 0.9 m. No knee
    // target is set.
    SceneObject* pedal = Target("Pedal", {-0.1f, 0.4f, 0.5f});
    ik->SetAbilityIkTarget(IkGoal::LeftFoot, pedal, 0);
    s.Run(1);
    EXPECT_LT(Distance(foot->WorldPosition(), pedal->WorldPosition()), 0.003f);
    EXPECT_GT(knee->WorldPosition().y, pedal->WorldPosition().y) << "the straight leg folds with the knee up";
    // Height alone does not tell the two folds apart: bent forward the knee is near y 0.84, z
    // 0.42, bent backward near y 0.56, z 0.08, both above the pedal. The limit on z rules out the
    // second.
    EXPECT_GT(knee->WorldPosition().z, 0.2f) << "and forward";
}

TEST_F(AvatarIkTest, TargetsFadeInAndOutAndTheOwnPoseComesBack) {
    const Vec3 rest = hand->WorldPosition();
    SceneObject* wheel = Target("Wheel", shoulder->WorldPosition() + Vec3{-0.1f, 0, 0.4f});
    ik->SetAbilityIkTarget(IkGoal::LeftHand, wheel, 0.5f);
    // 13 frames of 0.02 s: 0.26 / 0.5 = 0.52 of the fade, within the tolerance around a half.
    s.RunSeconds(0.26f);
    EXPECT_NEAR(ik->GoalWeight(IkGoal::LeftHand), 0.5f, 0.05f);
    const float halfway = Distance(hand->WorldPosition(), wheel->WorldPosition());
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, Distance(rest, wheel->WorldPosition()));
    s.RunSeconds(0.3f);
    // Compared exactly: after 0.56 s the weight must have arrived at 1, not merely be closing in
    // on it.
    EXPECT_EQ(ik->GoalWeight(IkGoal::LeftHand), 1.0f);
    EXPECT_LT(Distance(hand->WorldPosition(), wheel->WorldPosition()), 0.003f);

    ik->ClearAbilityIkTarget(IkGoal::LeftHand);
    // Checked before another frame runs: the target is forgotten at once, while the weight gets
    // 0.6 s to run down.
    EXPECT_EQ(ik->AbilityIkTarget(IkGoal::LeftHand), nullptr);
    s.RunSeconds(0.6f);
    EXPECT_EQ(ik->GoalWeight(IkGoal::LeftHand), 0.0f);
    // Far tighter than the 3 mm allowed for reaching a target, so a pose that drifted while the IK
    // was at work would fail.
    EXPECT_LT(Distance(hand->WorldPosition(), rest), 1e-4f) << "the arm goes back to how it was";
    ExpectArmLengthsKept();
}

TEST_F(AvatarIkTest, ALimbWithoutItsBonesIsLeftAlone) {
    // The hand and forearm still exist; one missing bone must be enough to leave the limb out.
    ik->leftUpperArm = "Hips/Spine/NoSuchArm";
    SceneObject* wheel = Target("Wheel", {1, 1, 1});
    ik->SetAbilityIkTarget(IkGoal::LeftHand, wheel, 0);
    const Vec3 rest = hand->WorldPosition();
    s.Run(2);
    // Exact equality, so that even a slight turn of the remaining bones shows.
    EXPECT_EQ(hand->WorldPosition(), rest);
}

} // namespace
} // namespace platform::avatar::test
