// The walking avatar on the ground: standing, walking and running where the camera looks,
// slopes it walks up and ones it does not, ledges it steps up and walls it does not, jumps, and
// falls that never take it through the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "platform/net/NetworkView.h"
#include "tests/platform/avatar/AvatarTestScene.h"

namespace platform::avatar::test {
namespace {

class AvatarMovementTest : public testing::Test {
protected:
    AvatarScene s;
};

TEST_F(AvatarMovementTest, SettlesOnFlatGroundAndStaysThere) {
    s.Ground();
    // Starts 0.4 m up, so it has to drop and settle. Position() is the point at the feet, which is
    // why it is compared with the ground's top at y = 0.
    AvatarController* avatar = s.Character({3, 0.4f, -2});
    s.RunSeconds(1);
    EXPECT_TRUE(avatar->IsGrounded());
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f);
    const Vec3 settled = avatar->Position();
    s.RunSeconds(2);
    // Two samples 100 frames apart, so that a creep too small to see in one frame adds up.
    EXPECT_LT(Distance(avatar->Position(), settled), 1e-4f) << "it creeps while standing";
    EXPECT_TRUE(avatar->animGrounded);
    EXPECT_FALSE(avatar->animMoving);
}

TEST_F(AvatarMovementTest, WalksAndRunsWhereTheCameraLooksAndFacesThatWay) {
    s.Ground();
    AvatarController* avatar = s.Character({0, 0, 0});
    SceneObject* view = s.world.CreateObject("View");
    // The downward pitch matters: if it leaked into the walking direction the pace would be 2 *
    // cos 20° = 1.88 m/s, outside the tolerance below.
    view->SetLocalRotation(Quat::Euler(20, 90, 0)); // looking along +X, a little down
    avatar->viewCamera = view;
    s.Run(5);

    s.Press("w");
    // Time to get up to speed, so that the second measured afterwards is at a steady pace.
    s.RunSeconds(0.5f);
    Vec3 from = avatar->Position();
    s.RunSeconds(1);
    Vec3 walked = avatar->Position() - from;
    EXPECT_NEAR(walked.x, 2.0f, 0.05f) << "walking speed along the camera's heading";
    EXPECT_NEAR(walked.z, 0.0f, 0.01f);
    EXPECT_NEAR(avatar->animSpeed, 2.0f, 0.05f);
    EXPECT_TRUE(avatar->animMoving);
    // Within about 2.6 degrees of +X.
    EXPECT_GT(avatar->Owner()->Forward().x, 0.999f) << "it faces where it walks";

    // "w" is still held; shift only changes the pace.
    s.Press("left shift");
    s.RunSeconds(0.5f);
    from = avatar->Position();
    s.RunSeconds(1);
    EXPECT_NEAR((avatar->Position() - from).x, 5.0f, 0.05f) << "running speed";
    s.Release("left shift");
    s.Release("w");

    // "a" is to the camera's left: +Z when it looks along +X.
    s.Press("a");
    s.RunSeconds(1);
    s.Release("a");
    EXPECT_GT(avatar->Owner()->Forward().z, 0.999f);
    s.RunSeconds(1);
    EXPECT_FALSE(avatar->animMoving) << "let go, it stops";
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f);
}

TEST_F(AvatarMovementTest, StandsOnAThirtyDegreeSlopeAndWalksUpIt) {
    s.Ground();
    SceneObject* ramp = s.Slope(30);
    // Four metres up a 30 degree face is y = 4 * sin 30° = 2, z = 4 * cos 30° = 3.46.
    const Vec3 spot = AvatarScene::OnSlope(ramp, 4);
    AvatarController* avatar = s.Character(spot + Vec3{0, 0.05f, 0});
    s.RunSeconds(0.5f);
    ASSERT_TRUE(avatar->IsGrounded());
    const Vec3 standing = avatar->Position();
    s.RunSeconds(2);
    EXPECT_LT(Distance(avatar->Position(), standing), 0.01f) << "it slides down a slope it may stand on";

    // No viewCamera is set here, and "w" then leads towards +Z, straight up the ramp. Two seconds
    // at 2 m/s along the face would give z = 4 * cos 30° = 3.46; the limit of 3 leaves room for
    // starting up.
    s.Hold("w", 2);
    const Vec3 climbed = avatar->Position() - standing;
    EXPECT_GT(climbed.z, 3.0f) << "walking up the slope keeps most of its pace";
    // Rise over run is tan 30° = 0.577, so 3.46 m forward should come with 2 m of height.
    EXPECT_NEAR(climbed.y, climbed.z * std::tan(30 * engine::kDegToRad), 0.1f) << "it keeps to the slope's face";
    EXPECT_TRUE(avatar->IsGrounded());
}

TEST_F(AvatarMovementTest, DoesNotWalkUpASixtyDegreeSlope) {
    s.Ground();
    s.Slope(60, 1);
    AvatarController* avatar = s.Character({0, 0, -1});
    s.RunSeconds(0.3f);
    float highest = 0;
    s.Press("w");
    s.Press("left shift");
    // The height is watched on each frame, since a climb followed by a slide back would not show
    // in the final position. Three seconds at a run would cover 15 m, and the ramp starts 2 m
    // ahead.
    for (int i = 0; i < 150; ++i) {
        s.Run(1);
        highest = std::max(highest, avatar->Position().y);
    }
    EXPECT_LT(highest, 0.12f) << "it climbs a slope too steep to walk";
    EXPECT_LT(avatar->Position().z, 1.0f);
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f);
}

TEST_F(AvatarMovementTest, SlidesDownASlopeTooSteepToStandOn) {
    s.Ground();
    SceneObject* ramp = s.Slope(60);
    // The spot is at y = 3.46, z = 2. Moving 0.3 m towards -Z, away from the steep face, keeps the
    // width of the body from starting inside the ramp.
    AvatarController* avatar = s.Character(AvatarScene::OnSlope(ramp, 4) + Vec3{0, 0.05f, -0.3f});
    s.RunSeconds(3);
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f) << "it ends at the foot of the slope";
    EXPECT_TRUE(avatar->IsGrounded());
}

struct LedgeCase {
    // Becomes the end of the test's name, so gtest requires it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    float height;
    bool climbed;
};

class AvatarLedgeTest : public testing::TestWithParam<LedgeCase> {};

TEST_P(AvatarLedgeTest, StepsUpLedgesUpToItsStepOffset) {
    const LedgeCase& c = GetParam();
    AvatarScene s;
    s.Ground();
    // Centred at half its height, the box stands on the ground with its top at c.height. Its face
    // is at z = 1 and its back at z = 3.
    s.Box("Ledge", {0, c.height / 2, 2}, {4, c.height, 2});
    AvatarController* avatar = s.Character({0, 0, -0.5f});
    s.RunSeconds(0.3f);
    // 1.5 s at 2 m/s is about 3 m, from z = -0.5 to 2.5 at most: past the face, but short of the
    // ledge's far edge, where it would drop off again.
    s.Hold("w", 1.5f);
    s.RunSeconds(0.3f);
    if (c.climbed) {
        EXPECT_NEAR(avatar->Position().y, c.height, 0.02f);
        EXPECT_GT(avatar->Position().z, 1.2f);
    } else {
        EXPECT_NEAR(avatar->Position().y, 0, 0.02f);
        // The position is the middle of the body, so a blocked avatar stops about its own radius
        // before the face at z = 1.
        EXPECT_LT(avatar->Position().z, 1.0f - 0.29f) << "it stands at the ledge's face";
    }
    EXPECT_TRUE(avatar->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Ledges, AvatarLedgeTest,
                         testing::Values(LedgeCase{"KerbOfTenCentimetres", 0.1f, true},
                                         LedgeCase{"StepOfThirtyCentimetres", 0.3f, true},
                                         LedgeCase{"WallOfSixtyCentimetres", 0.6f, false},
                                         LedgeCase{"WallOfAMetre", 1.0f, false}),
                         [](const testing::TestParamInfo<LedgeCase>& info) { return info.param.name; });

TEST_F(AvatarMovementTest, JumpsItsJumpHeightAndLands) {
    s.Ground();
    AvatarController* avatar = s.Character({0, 0, 0});
    s.RunSeconds(0.3f);
    s.Press("space");
    // Queued keys are taken in by a frame, so the press needs one before the release is queued.
    s.Run(1);
    s.Release("space");
    float highest = 0;
    // Two seconds: a 1.2 m jump under ordinary gravity takes about one, which leaves time to land.
    for (int i = 0; i < 100; ++i) {
        s.Run(1);
        highest = std::max(highest, avatar->Position().y);
    }
    EXPECT_NEAR(highest, 1.2f, 0.05f);
    EXPECT_TRUE(avatar->IsGrounded());
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f);
}

TEST_F(AvatarMovementTest, JumpsOnlyFromTheGround) {
    s.Ground();
    AvatarController* avatar = s.Character({0, 5, 0});
    // A tenth of a second: it is falling by now but still metres above the ground.
    s.Run(5);
    s.Press("space");
    s.Run(1);
    s.Release("space");
    // A jump would have turned the velocity upwards.
    EXPECT_LT(avatar->Velocity().y, 0) << "a jump in mid-air";
}

// Dropped from thirty metres already falling fast, onto each kind of floor.
struct FloorCase {
    const char* name;
    float (*make)(AvatarScene&); // builds the floor, answers the height of its top at the origin
};

// The top is level with y = 0 and the box is just 0.1 m thick, less than the avatar falls in one
// frame below.
float ThinBox(AvatarScene& s) {
    s.Box("Floor", {0, -0.05f, 0}, {40, 0.1f, 40});
    return 0;
}
// A sheet with no thickness at all. Its corners are local, so the object's y = 1 sets the height,
// and both triangles are wound so that the cross product of their edges points up.
float MeshPlane(AvatarScene& s) {
    SceneObject* o = s.world.CreateObject("Floor");
    o->SetLocalPosition({0, 1, 0});
    o->AddComponent<engine::MeshCollider>()->SetMesh({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}},
                                                     {0, 1, 2, 0, 2, 3});
    return 1;
}
// The terrain keeps its default heights, so the top is sampled from the collider after a frame has
// run instead of being written down here.
float Terrain(AvatarScene& s) {
    SceneObject* o = s.world.CreateObject("Floor");
    o->SetLocalPosition({-50, -2, -50});
    auto* terrain = o->AddComponent<engine::TerrainCollider>();
    s.Run(1);
    return terrain->SampleHeight({0, 0, 0});
}

class AvatarFallTest : public testing::TestWithParam<FloorCase> {};

TEST_P(AvatarFallTest, NeverEndsBelowTheFloor) {
    AvatarScene s;
    const float top = GetParam().make(s);
    AvatarController* avatar = s.Character({0.3f, top + 30, -0.2f});
    s.Run(1);
    // At 40 m/s a frame covers 0.8 m, eight times the thin box, so checking just the end of each
    // step would miss the floor. The sideways 1 m/s carries it off the origin, so a floor has to
    // be level around there.
    avatar->SetVelocity({1, -40, 0});
    float lowest = 1e9f;
    // Thirty metres take under 0.75 s; the rest of the three seconds shows that it stays up. The
    // lowest point is kept because an avatar that fell through and was put back would end at the
    // right height.
    for (int i = 0; i < 150; ++i) {
        s.Run(1);
        lowest = std::min(lowest, avatar->Position().y);
    }
    EXPECT_GE(lowest, top - 0.02f);
    EXPECT_TRUE(avatar->IsGrounded());
    EXPECT_NEAR(avatar->Position().y, top, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Floors, AvatarFallTest,
                         testing::Values(FloorCase{"ThinBox", &ThinBox}, FloorCase{"MeshPlane", &MeshPlane},
                                         FloorCase{"Terrain", &Terrain}),
                         [](const testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

TEST_F(AvatarMovementTest, OffTheWorldItComesBackWhereItLastStood) {
    s.Box("Platform", {0, -0.5f, 0}, {4, 1, 4});
    AvatarController* avatar = s.Character({0, 0, 0});
    // Ten metres of fall take about 1.4 s under ordinary gravity, so the 3 s run below covers the
    // fall and the return.
    avatar->fallLimit = -10;
    s.RunSeconds(0.3f);
    s.Hold("w", 1.5f); // off the platform's edge at z = 2
    s.RunSeconds(3);
    EXPECT_GT(avatar->Position().y, -0.02f);
    EXPECT_LE(std::abs(avatar->Position().z), 2.01f) << "put back on the platform, up to its edge";
    EXPECT_TRUE(avatar->IsGrounded());
}

TEST_F(AvatarMovementTest, ATeleportStopsItWhereItIsPut) {
    s.Ground();
    AvatarController* avatar = s.Character({0, 0, 0});
    s.RunSeconds(0.3f);
    avatar->SetVelocity({5, 0, 0});
    avatar->SetPosition({10, 3, 10});
    avatar->SetRotation(Quat::Euler(10, 45, 0));
    // Read before a frame runs: SetPosition itself clears the velocity. Kept, 5 m/s would carry
    // the avatar well away from x = 10 during the fall.
    EXPECT_EQ(avatar->Velocity(), Vec3{});
    s.RunSeconds(1.5f);
    EXPECT_NEAR(avatar->Position().x, 10, 1e-3f);
    EXPECT_NEAR(avatar->Position().z, 10, 1e-3f);
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f) << "it falls from where it was put";
    EXPECT_GT(avatar->Owner()->Up().y, 0.9999f) << "it stands upright again";
}

TEST_F(AvatarMovementTest, AnotherPlayersAvatarIsLeftToTheNetwork) {
    s.Ground();
    AvatarController* theirs = s.Character({0, 2, 0});
    // Nothing claims the view for this device, and that alone makes the avatar another player's.
    auto* view = theirs->Owner()->AddComponent<net::NetworkView>(); // not this device's
    EXPECT_FALSE(theirs->IsDrivenHere());
    s.Press("w");
    s.RunSeconds(1);
    // Compared exactly: it hangs two metres up, moved neither by gravity nor by the key.
    EXPECT_EQ(theirs->Position(), (Vec3{0, 2, 0})) << "it walks by this player's keys, or falls";
    // In single play the network's views are switched off: the avatar is this device's.
    view->SetEnabled(false);
    // "w" has been held since before, so it walks without a new press while it drops the two
    // metres.
    s.RunSeconds(1);
    EXPECT_GT(theirs->Position().z, 1.0f);
    EXPECT_NEAR(theirs->Position().y, 0, 0.02f);
}

} // namespace
} // namespace platform::avatar::test
