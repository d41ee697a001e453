// The on-foot camera: behind and above the character it follows, after whichever character it
// is given, orbiting by a drag, keeping out of walls, and the view the character walks by.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "platform/avatar/AvatarCamera.h"
#include "tests/platform/avatar/AvatarTestScene.h"

namespace platform::avatar::test {
namespace {

class AvatarCameraTest : public testing::Test {
protected:
    AvatarCameraTest() {
        s.Ground();
        walker = s.Character({0, 0, 0}, "Walker");
        camera = s.world.CreateObject("AvatarCamera")->AddComponent<AvatarCamera>();
        camera->SetCharacter(walker->Owner());
        s.Run(2);
    }
    Vec3 Pivot(const AvatarController* c) const { return c->Position() + Vec3{0, camera->pivotHeight, 0}; }
    const SceneObject& View() const { return *camera->Owner(); }
    // The camera stands `distance` back from the character's head and looks at it.
    void ExpectBehind(const AvatarController* c, float distance) {
        const Vec3 toHead = Pivot(c) - View().WorldPosition();
        EXPECT_NEAR(toHead.Length(), distance, 0.02f);
        EXPECT_GT(Dot(View().Forward(), toHead.Normalized()), 0.999f) << "it looks away from the character";
        EXPECT_GT(View().WorldPosition().y, Pivot(c).y) << "it looks down from above";
    }

    AvatarScene s;
    AvatarController* walker = nullptr;
    AvatarCamera* camera = nullptr;
};

TEST_F(AvatarCameraTest, FollowsFromBehindAndAboveAndIsTheViewTheCharacterWalksBy) {
    ExpectBehind(walker, camera->distance);
    EXPECT_LT(View().WorldPosition().z, 0) << "behind a character facing +Z";
    EXPECT_EQ(walker->viewCamera.Get(), camera->Owner());

    s.Hold("w", 1);
    s.RunSeconds(1);
    EXPECT_GT(walker->Position().z, 1.5f);
    ExpectBehind(walker, camera->distance);
}

TEST_F(AvatarCameraTest, FollowsTheCharacterItIsGiven) {
    AvatarController* cop = s.Character({40, 0, 25}, "PoliceMan");
    cop->SetRotation(Quat::Euler(0, 90, 0));
    s.Run(2);
    camera->SetCharacter(cop->Owner());
    s.Run(1);
    ExpectBehind(cop, camera->distance);
    EXPECT_LT(View().WorldPosition().x, cop->Position().x) << "behind the new character, the way it faces";
    EXPECT_EQ(cop->viewCamera.Get(), camera->Owner());

    // The reflected field alone does as much.
    camera->character = walker->Owner();
    s.Run(1);
    ExpectBehind(walker, camera->distance);
}

TEST_F(AvatarCameraTest, OrbitsByAMouseDragAndTheWalkTurnsWithIt) {
    engine::Input& in = s.world.input();
    in.QueuePointer(2, true, 600, 300);
    s.Run(1);
    in.QueuePointerMove(960, 300); // 360 px at a quarter degree each: a quarter turn
    s.Run(1);
    in.QueuePointer(2, false, 960, 300);
    s.Run(1);
    EXPECT_NEAR(camera->Yaw(), 90, 0.5f);
    s.RunSeconds(1);
    ExpectBehind(walker, camera->distance);

    const Vec3 from = walker->Position();
    s.Hold("w", 1);
    const Vec3 walked = walker->Position() - from;
    EXPECT_GT(walked.x, 1.5f) << "forward is where the camera now looks";
    EXPECT_NEAR(walked.z, 0, 0.05f);
}

TEST_F(AvatarCameraTest, PullsInFrontOfAWallAndEasesOutWhenItGoes) {
    SceneObject* wall = s.Box("Wall", {0, 2, -2.5f}, {6, 4, 0.4f});
    s.Run(1);
    EXPECT_LT(camera->CurrentDistance(), 2.3f);
    EXPECT_GT(View().WorldPosition().z, -2.3f + camera->collisionRadius - 0.01f) << "the camera went into the wall";
    s.world.Destroy(wall);
    s.Run(1);
    EXPECT_LT(camera->CurrentDistance(), 3.0f) << "it eases out rather than jumping back";
    s.RunSeconds(3);
    EXPECT_NEAR(camera->CurrentDistance(), camera->distance, 0.02f);
}

TEST_F(AvatarCameraTest, LooksPastWhatTheCharacterCarries) {
    // A pack on its back, right where the camera looks out from behind its head: no wall.
    SceneObject* pack = s.world.CreateObject("Pack", walker->Owner());
    pack->SetLocalPosition({0, 1.55f, -0.45f});
    pack->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.5f, 0.3f};
    s.Run(2);
    EXPECT_NEAR(camera->CurrentDistance(), camera->distance, 1e-3f);
}

} // namespace
} // namespace platform::avatar::test
