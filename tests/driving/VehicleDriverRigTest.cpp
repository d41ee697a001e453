// A car's driver rig makes its seat-follow object at the first frame; that object keeps to the
// seat and faces the look point about the vertical only, and goes once its car is gone.
#include <cmath>

#include "driving/FollowVehiclePosition.h"
#include "driving/VehicleDriverRig.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/core/MenuTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Builds a car by hand with a rig, a seat and a look point, and watches the object the rig makes
// to follow the seat. Each test decides whether to call Wire before it activates the rig object,
// and the rig does its work in the frames after that. The prefab for the follow object is
// registered first, during set-up.
class DriverRig : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // The prefab gives no settings for its Rigidbody, so the values the first test reads don't
        // come from this data.
        world.Resources().AddPrefab("SeatFollow", {{"name", "SeatFollow"},
                                                   {"components", {{{"type", "Rigidbody"}}, {{"type", "FollowVehiclePosition"}}}}});
        Load("BigScene");
        car = world.CreateObject("Car");
        car->SetWorldPosition({10, 0, 5});
        rigObject = Object("DriverRig", car);
        seat = world.CreateObject("Seat", rigObject);
        seat->SetLocalPosition({-0.4f, 0.5f, 0.2f});
        look = world.CreateObject("Look", rigObject);
        // From the seat the look point is 0 across, 2.5 up and 4.8 ahead, so levelled out it lies
        // straight along +Z. Without levelling, the forward direction's y would be about 0.46.
        look->SetLocalPosition({-0.4f, 3.0f, 5.0f});
        rig = rigObject->AddComponent<VehicleDriverRig>();
    }
    void Wire() {
        rig->drivePosition = seat;
        rig->lookPosition = look;
        // Loops over the addresses of the eight fields, so each gets a target of its own; one left
        // unset would log a warning that the first test rules out.
        for (auto* target : {&rig->LeftHandIKTarget, &rig->RightHandIKTarget, &rig->LeftElbowIKTarget,
                             &rig->RightElbowIKTarget, &rig->LeftFootIKTarget, &rig->RightFootIKTarget,
                             &rig->LeftKneeIKTarget, &rig->RightKneeIKTarget})
            *target = world.CreateObject("Target", rigObject);
    }
    SceneObject *car = nullptr, *rigObject = nullptr, *seat = nullptr, *look = nullptr;
    VehicleDriverRig* rig = nullptr;
};

TEST_F(DriverRig, MakesASeatFollowObjectThatRidesTheSeatAndFacesTheLookPointLevel) {
    Wire();
    rigObject->SetActive(true);
    Frames(2);
    SceneObject* follow = rig->newFollowObject.Get();
    ASSERT_NE(follow, nullptr);
    auto* body = follow->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->angularDrag, 0);
    EXPECT_FALSE(Logged("not assigned"));
    EXPECT_FALSE(Logged("IK Target is not set"));

    // The car jumps on all three axes, so an object that only kept its starting place would fail.
    car->SetWorldPosition({30, 2, -4});
    Frames(3);
    EXPECT_LT((follow->WorldPosition() - seat->WorldPosition()).Length(), 0.01f);
    // The look point is 2.5 m above the seat: the object still stands level.
    const Vec3 ahead = follow->Forward();
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_NEAR(ahead.z, 1, 1e-3f);

    // The reference turns empty once the object is destroyed, whereas the plain pointer would be
    // left dangling.
    const engine::Ref<SceneObject> made = follow;
    world.Destroy(car);
    Frames(3);
    EXPECT_FALSE(made) << "the seat-follow object outlives its car";
}

TEST_F(DriverRig, MissingPointsAreLoggedAndTheRigStandsInForThem) {
    // Wire is deliberately not called, so every point and target is still unset when the rig
    // starts.
    rigObject->SetActive(true);
    Frames(2);
    EXPECT_TRUE(Logged("Drive Position was not assigned"));
    EXPECT_TRUE(Logged("Look Position was not assigned"));
    for (const char* limb : {"Left Hand", "Right Hand", "Left Elbow", "Right Elbow", "Left Foot", "Right Foot",
                             "Left Knee", "Right Knee"})
        EXPECT_TRUE(Logged(std::string(limb) + " IK Target is not set, so IK " + limb + " won't work on this "))
            << limb;
    EXPECT_EQ(rig->drivePosition.Get(), rigObject);
    ASSERT_TRUE(rig->newFollowObject);
    // The real seat is about 0.67 m from the rig object, so this tolerance tells the two apart.
    EXPECT_LT((rig->newFollowObject->WorldPosition() - rigObject->WorldPosition()).Length(), 0.01f);
}

} // namespace
