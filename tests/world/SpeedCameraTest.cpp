// Speed-camera posts, and the local-car test every zone of the city uses.
#include "core/Wallet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextMesh.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/driving/DrivingTestKit.h"
#include "world/LocalCarTest.h"
#include "world/SpeedCamera.h"

namespace {

using engine::SceneObject;

// Places one post with a speed of 100, a label on each side and a hidden panel, next to a player's
// car whose speed the tests set directly.
class SpeedCameras : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        Wallet(prefs()).StartWith(500);
        car = PlayerCar();
        // The zone calls get the collider of the car's body, because the local-car test accepts
        // that one and refuses other colliders.
        body = car->FindPath("Body/BodyCollider")->GetComponent<engine::Collider>();
        panel = world.CreateObject("SpeedCameraUi");
        panel->SetActive(false);
        post = world.CreateObject("SpeedCameraPost");
        camera = post->AddComponent<SpeedCamera>();
        camera->SpeedToBeat = 100;
        camera->SpeedCameraUi = panel;
        camera->SpeedTxt = world.CreateObject("Front", post)->AddComponent<engine::TextMesh>();
        camera->SpeedTxt2 = world.CreateObject("Back", post)->AddComponent<engine::TextMesh>();
        // The post's speed and labels are set before this frame, in which the camera writes 100 on
        // both sides.
        Frame();
    }
    // Sets the speed and reports the zone entry by hand, so the car never has to drive. The
    // closing frame lets a paid post disappear; after that the camera pointer is dead and this
    // must not be called again.
    void PassAt(float kmh) {
        car->GetComponent<platform::VehicleController>()->speed = kmh;
        camera->OnZoneEnter(*body);
        Frame();
    }
    int Coins() { return Wallet(prefs()).Balance(); }

    SceneObject *car = nullptr, *panel = nullptr, *post = nullptr;
    engine::Collider* body = nullptr;
    SpeedCamera* camera = nullptr;
};

TEST_F(SpeedCameras, ThePostShowsItsSpeedAndPaysOnceForAPassAtLeastThatFast) {
    EXPECT_EQ(camera->SpeedTxt->text, "100");
    EXPECT_EQ(camera->SpeedTxt2->text, "100");
    // A Ref turns false once its object is destroyed, while the raw post pointer could not be
    // tested after that.
    engine::Ref<SceneObject> postRef = post;
    PassAt(99.9f);
    EXPECT_EQ(Coins(), 500) << "just under the posted speed";
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(postRef) << "a slow pass leaves the post";
    // Another payment in between counts too: the reward adds to the balance of the moment.
    Wallet(prefs()).Earn(1000, "test");
    // Exactly the posted speed is enough: 500 + 1000 + 200 = 1700.
    PassAt(100.0f);
    EXPECT_EQ(Coins(), 1700);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(postRef) << "each post pays once a scene";
}

TEST_F(SpeedCameras, OnlyThisDevicesCarBodyCounts) {
    auto* sync = car->GetComponent<platform::NetworkCarSync>();
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(LocalCarTest::Passes(*body)) << "single play";
    sync->SetEnabled(true);
    sync->isMine = true;
    EXPECT_TRUE(LocalCarTest::Passes(*body)) << "online, my car";
    sync->isMine = false;
    EXPECT_FALSE(LocalCarTest::Passes(*body)) << "online, another player's car";
    // 150 is well above the posted 100, so only the car's owner can be the reason that nothing is
    // paid.
    PassAt(150.0f);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(panel->activeSelf());
    // Only the body: any other collider of the car (or of anything) is no car.
    sync->SetEnabled(false);
    engine::Collider& other = *world.CreateObject("Crate")->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(LocalCarTest::Passes(other));
    camera->OnZoneEnter(other);
    EXPECT_EQ(Coins(), 500);
}

} // namespace
