// The walking avatar as a scene file makes it, with the on-foot HUD a phone player uses: the
// stick walks and runs it, the jump button jumps it once a press, the touch pad turns its camera.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "platform/avatar/AvatarCamera.h"
#include "platform/avatar/AvatarIK.h"
#include "platform/avatar/IkTargetMarker.h"
#include "platform/avatar/ItemAbility.h"
#include "platform/avatar/RideAlongAbility.h"
#include "tests/platform/avatar/AvatarTestScene.h"

namespace platform::avatar::test {
namespace {

// The touch pad fills the whole canvas and comes first among its siblings; the stick and the jump
// button follow it, so they lie on top and get their own touches. The stick is 200 px wide, which
// makes 100 px from its middle a full push. A ref is the object's path from the scene's root.
const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
  {"name": "Avatar", "components": [
      {"type": "AvatarController", "runSpeed": 5}, {"type": "ItemAbility", "useSeconds": 0.5},
      {"type": "InteractAbility", "interactionId": 2}, {"type": "RideAlongAbility"}, {"type": "AvatarIK"}],
   "children": [{"name": "Colliders", "children": [{"name": "Body", "tag": "PlayerCollider", "components": [
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}]}]}]},
  {"name": "AvatarCamera", "components": [{"type": "AvatarCamera", "character": {"ref": "Avatar"}}]},
  {"name": "KneeTarget", "components": [{"type": "IkTargetMarker", "goal": "RightKnee"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "MobileHud", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "MobileHud", "AvatarJoystick": {"ref": "Canvas/MobileHud/AvatarJoystick"},
         "AvatarJump": {"ref": "Canvas/MobileHud/AvatarJump"}, "AvatarTouchPad": {"ref": "Canvas/MobileHud/AvatarTouchPad"}}],
     "children": [
        {"name": "AvatarTouchPad", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#00000000"}, {"type": "TouchPad"}]},
        {"name": "AvatarJoystick", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -200],
             "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "VirtualJoystick"}]},
        {"name": "AvatarJump", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-200, -200],
             "sizeDelta": [150, 150]},
            {"type": "Image"}, {"type": "Button"}]}]}]}
]})";

class AvatarSceneDataTest : public testing::Test {
protected:
    void SetUp() override {
        // Unlike a constructor, SetUp may use ASSERT, and a fatal failure here keeps the test body
        // from running on null pointers.
        ASSERT_TRUE(s.world.Scenes().LoadSceneFromData("Walk", engine::Json::parse(kScene)));
        avatarObject = s.world.FindByPath("Avatar");
        ASSERT_TRUE(avatarObject);
        avatar = avatarObject->GetComponent<AvatarController>();
        camera = s.world.FindByPath("AvatarCamera")->GetComponent<AvatarCamera>();
        // Lets the avatar settle on the ground, so each test starts with it standing.
        s.RunSeconds(0.3f);
    }
    // The path must name an object that has a screen rect, since both lookups are dereferenced
    // directly.
    engine::UiVec2 Centre(const std::string& path) {
        return engine::UiSystem::Instance().ScreenRectOf(*s.world.FindByPath(path))->Center();
    }
    // The thumb on the stick, `dx` pixels right of its middle (100 px is a full push).
    void Thumb(float dx) {
        // Finger 0 lands on the middle and then moves, because the push is the distance dragged.
        // Both events wait in the queue until the test runs frames.
        const engine::UiVec2 c = Centre("Canvas/MobileHud/AvatarJoystick");
        s.world.input().QueueTouch(0, true, c.x, c.y);
        s.world.input().QueueTouchMove(0, c.x + dx, c.y);
    }
    // `dx` should be the same as in Thumb, so the finger lifts where it was.
    void ThumbOff(float dx) {
        const engine::UiVec2 c = Centre("Canvas/MobileHud/AvatarJoystick");
        s.world.input().QueueTouch(0, false, c.x + dx, c.y);
    }
    // Runs the frames itself and averages over the straight line between the two ends, so it suits
    // an avatar that keeps its direction.
    float SpeedOver(float seconds) {
        const Vec3 from = avatar->Position();
        s.RunSeconds(seconds);
        return Distance(avatar->Position(), from) / seconds;
    }

    AvatarScene s;
    SceneObject* avatarObject = nullptr;
    AvatarController* avatar = nullptr;
    AvatarCamera* camera = nullptr;
};

TEST_F(AvatarSceneDataTest, BuildsTheCharacterItsAbilitiesAndItsCamera) {
    ASSERT_TRUE(avatar);
    // Stops the test here if the list is empty, as the next line reads its first entry.
    ASSERT_FALSE(avatar->Colliders().empty());
    EXPECT_EQ(avatar->Colliders()[0]->Owner()->Tag(), "PlayerCollider") << "the scene's capsule comes first";
    EXPECT_EQ(avatar->Colliders().size(), 1u) << "no capsule of its own is added beside the scene's";
    EXPECT_TRUE(avatar->IsGrounded());
    EXPECT_TRUE(avatarObject->GetComponent<ItemAbility>());
    EXPECT_TRUE(avatarObject->GetComponent<RideAlongAbility>());
    EXPECT_TRUE(avatarObject->GetComponent<AvatarIK>());
    EXPECT_EQ(camera->character.Get(), avatarObject);
    // The scene data links the camera to the avatar and not the other way round, so this link must
    // have been made while loading or running.
    EXPECT_EQ(avatar->viewCamera.Get(), camera->Owner());

    auto* marker = s.world.FindByPath("KneeTarget")->GetComponent<IkTargetMarker>();
    EXPECT_EQ(marker->Goal(), IkGoal::RightKnee);
    const engine::FieldInfo* goal = engine::TypeRegistry::Get().FindField(*marker->Type(), "goal");
    ASSERT_TRUE(goal);
    // The goal is a name in the data and an enum in the component; writing the field must give the
    // same name back.
    EXPECT_EQ(goal->write(*marker), "RightKnee");
}

TEST_F(AvatarSceneDataTest, TheStickWalksAndRunsItAndLetGoItStops) {
    Thumb(100);
    // Gets it up to speed before SpeedOver starts measuring.
    s.RunSeconds(0.4f);
    EXPECT_NEAR(SpeedOver(1), 5.0f, 0.1f) << "pushed all the way, it runs";
    EXPECT_GT(avatarObject->Forward().x, 0.99f) << "to the camera's right";
    ThumbOff(100);
    s.RunSeconds(0.5f);
    EXPECT_LT(SpeedOver(0.5f), 0.01f);

    Thumb(40); // four tenths of a push: half the walking speed
    s.RunSeconds(0.4f);
    // A push does not simply scale the running speed: 0.4 * 5 would be 2 m/s, and 1 is expected.
    EXPECT_NEAR(SpeedOver(1), 1.0f, 0.05f);
    ThumbOff(40);
}

TEST_F(AvatarSceneDataTest, TheJumpButtonJumpsOncePerPress) {
    const engine::UiVec2 jump = Centre("Canvas/MobileHud/AvatarJump");
    // A finger of its own, apart from the stick's 0 and the pad's 2.
    s.world.input().QueueTouch(1, true, jump.x, jump.y);
    s.Run(2);
    EXPECT_GT(avatar->Position().y, 0.1f);
    // A jump lasts about a second, so by now it has landed with the button still down. A button
    // that repeated while held would have it in the air again.
    s.RunSeconds(1.5f); // held down all the while
    EXPECT_TRUE(avatar->IsGrounded());
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f) << "a held button jumps once";
    s.world.input().QueueTouch(1, false, jump.x, jump.y);
    // The release gets a frame to itself, so the button sees the finger gone before the next
    // press.
    s.Run(1);
    s.world.input().QueueTouch(1, true, jump.x, jump.y);
    s.Run(2);
    EXPECT_GT(avatar->Position().y, 0.1f) << "a new press jumps again";
}

TEST_F(AvatarSceneDataTest, TheTouchPadTurnsTheCamera) {
    const float before = camera->Yaw();
    // Clear of the stick and the jump button in the lower corners, so the touch falls through to
    // the pad.
    s.world.input().QueueTouch(2, true, 640, 300);
    // Press, drag and release each get their own frame, so the pad knows where the finger started
    // before it moves.
    s.Run(1);
    s.world.input().QueueTouchMove(2, 740, 300);
    s.Run(1);
    s.world.input().QueueTouch(2, false, 740, 300);
    s.Run(1);
    // The finger went 100 px to the right, and the yaw must grow by that many pixels times the
    // camera's own setting, so the test holds if the default changes.
    EXPECT_NEAR(camera->Yaw() - before, 100 * camera->degreesPerPixel, 0.5f);
}

} // namespace
} // namespace platform::avatar::test
