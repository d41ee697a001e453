// Catching the computer-driven cars: three contacts with the player's catch zone, paid once.
#include "ai/AiHealthManager.h"
#include "ai/ArrowCar.h"
#include "ai/CarChasePanel.h"
#include "ai/CarCollider.h"
#include "driving/CarGravity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;

// Sets the player's car and a thief 30 m along z in one world, with the popup and the mission
// panel hidden and the arrow showing, so that each effect of a catch is a visible change.
class ChaseRules : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        prefs().SetInt("DahiliPara", 500);
        player = PlayerCar();
        catcher = player->GetComponentInChildren<CarCollider>();
        SceneObject* hudObject = world.CreateObject("MobileHud");
        popup = world.CreateObject("GiftCaughtThiefPopup", hudObject);
        popup->SetActive(false);
        hudObject->AddComponent<platform::MobileHud>()->GiftCaughtThiefPopup = popup;
        completed = world.CreateObject("CarChaseMissionCompleted");
        completed->SetActive(false);
        CarChasePanel::Register(completed);
        thief = world.Resources().Instantiate("ThiefCar-1", {0, 0.4f, 30}, engine::Quat::Identity());
        // This child, not the car's root, carries the tag, collider, health and outline that a
        // contact looks at; the root has the Rigidbody.
        body = thief->FindPath("Body/BodyCollider");
        Frame();
        // Taken from the player's car after a frame has run, and switched on so that the catch has
        // something to switch off.
        arrow = player->GetComponent<CarGravity>()->ArrowCarObj.Get();
        arrow->SetActive(true);
    }
    AiHealthManager* Health() const { return body->GetComponent<AiHealthManager>(); }
    // Calls the zone's handler directly, so a test can count contacts without moving cars. The
    // object passed must have a Collider, since the pointer is dereferenced unchecked.
    void Contact(SceneObject* with) { catcher->OnZoneEnter(*with->GetComponent<engine::Collider>()); }

    SceneObject *player = nullptr, *thief = nullptr, *body = nullptr, *popup = nullptr, *completed = nullptr;
    SceneObject* arrow = nullptr;
    CarCollider* catcher = nullptr;
};

TEST_F(ChaseRules, ThreeContactsCatchTheCarAndPayOnce) {
    ASSERT_NE(catcher, nullptr) << "the player's car has no catch zone";
    ASSERT_NE(Health(), nullptr);
    EXPECT_TRUE(Health()->HealthBar->activeSelf()) << "the bar shows from the first frame";
    EXPECT_FLOAT_EQ(Health()->Health(), 1.0f);
    auto* outline = body->GetComponent<platform::OutlineHighlight>();
    EXPECT_FALSE(outline->Showing());

    Contact(body);
    // Each contact takes 0.34: 1.0, then 0.66, then 0.32. The third would give -0.02, and health
    // has to stop at exactly 0.
    EXPECT_NEAR(Health()->Health(), 0.66f, 1e-5f);
    EXPECT_TRUE(outline->Showing());
    Contact(body);
    EXPECT_NEAR(Health()->Health(), 0.32f, 1e-5f);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 500) << "two contacts catch nothing";
    EXPECT_FALSE(popup->activeSelf());

    // A Ref turns false once its object is destroyed; the raw thief pointer could not show that.
    engine::Ref<SceneObject> car = thief;
    Contact(body);
    EXPECT_EQ(Health()->Health(), 0.0f);
    // The catch pays 2000 on top of the 500 from SetUp. A second payment would read 4500.
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 2500);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_FALSE(arrow->activeSelf()) << "the chase's arrow is done";
    // Another contact before the car goes at the frame's end pays nothing more.
    Contact(body);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 2500);
    Frame();
    EXPECT_FALSE(car) << "a caught car is taken away";
}

TEST_F(ChaseRules, ACarCountsOnceEachTimeItComesIntoTheZoneAndOnlyForThePlayersOwnCar) {
    // The thief held still beside the player's car; the player's car moved onto it and away.
    thief->GetComponent<engine::Rigidbody>()->isKinematic = true;
    // With both bodies kinematic, neither gravity nor a push between the cars shifts them, so
    // moveTo alone decides the distance.
    player->GetComponent<engine::Rigidbody>()->isKinematic = true;
    // The 0.2 seconds after each move let physics steps run, so that the zone notices who has
    // entered or left.
    auto moveTo = [&](float x) {
        player->SetWorldPosition({x, 0.4f, 30});
        RunFor(0.2);
    };
    moveTo(2.0f);  // alongside, 0.2 m apart: inside the zone's 0.3 m margin
    moveTo(1.95f); // staying in does not count again
    EXPECT_NEAR(Health()->Health(), 0.66f, 1e-5f);
    // Leaving the zone is what makes the next approach a new contact.
    moveTo(8);
    moveTo(2.0f);
    EXPECT_NEAR(Health()->Health(), 0.32f, 1e-5f);
    // Another player's car (here: the car this device no longer drives) catches nothing.
    moveTo(8);
    // Clears the registered player vehicle while the car itself stays in the world. The approach
    // that follows would have been the third contact, so an unchanged 0.32 shows it was ignored.
    manager->RegisterPlayerVehicle(nullptr);
    moveTo(2.0f);
    EXPECT_NEAR(Health()->Health(), 0.32f, 1e-5f);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 500);
}

TEST_F(ChaseRules, OnlyAiCarsWithAHealthBarTakeContacts) {
    // Other tags, even with a health manager on them, and an AI car with no bar.
    SceneObject* traffic = world.Resources().Instantiate("TrafficCar-1", {10, 0.4f, 30}, engine::Quat::Identity());
    SceneObject* trafficBody = traffic->FindPath("Body/BodyCollider");
    Contact(trafficBody);
    Contact(player->FindPath("Body/BodyCollider"));
    // The same body that was catchable a moment ago, now with another tag: its health manager and
    // bar are still there, so only the tag can turn the contact away.
    body->SetTag("Araba");
    Contact(body);
    EXPECT_FLOAT_EQ(Health()->Health(), 1.0f);
    // Puts the right tag back, leaving the absent bar as the only reason to refuse.
    body->SetTag("AiCar");
    Health()->HealthBar = nullptr;
    // Three contacts, as many as would catch a car with a bar.
    Contact(body);
    Contact(body);
    Contact(body);
    EXPECT_FALSE(body->GetComponent<platform::OutlineHighlight>()->Showing());
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 500);
    EXPECT_TRUE(engine::Ref<SceneObject>(thief));
}

TEST_F(ChaseRules, ShowingTheBarFillsIt) {
    Contact(body);
    // Hiding refills too: the 0.66 left by the contact is back at 1.0 before the bar is shown
    // again.
    Health()->ShowHealthBar(false);
    EXPECT_FALSE(Health()->HealthBar->activeSelf());
    EXPECT_FLOAT_EQ(Health()->Health(), 1.0f);
    Health()->ShowHealthBar(true);
    EXPECT_TRUE(Health()->HealthBar->activeSelf());
}

TEST_F(ChaseRules, TheArrowPointsAtItsTarget) {
    auto* pointer = arrow->GetComponent<ArrowCar>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(ArrowCar::instance, pointer);
    pointer->target = thief;
    // Puts the target 30 m from the arrow along x, so an arrow facing it has a forward x close to
    // 1.
    thief->SetWorldPosition(arrow->WorldPosition() + engine::Vec3{30, 0, 0});
    Frame();
    EXPECT_NEAR(arrow->Forward().x, 1.0f, 0.05f);
    world.Destroy(thief);
    // The destroyed car leaves at the end of this frame, so the next one is the first in which the
    // arrow runs without a target.
    Frame();
    Frame(); // a target that is gone leaves the arrow as it was
    EXPECT_NEAR(arrow->Forward().x, 1.0f, 0.05f);
}

} // namespace
