// The walking avatar gets into a car by interacting with the car's door: it sits on the rig's
// seat, no longer bumps into the car, and the car is the player's; nothing else can pull it
// out, no item is used from the seat, and it gets out at the door unless something blocks it.
#include "driving/DriveAbility.h"
#include "driving/VehicleDriverRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "platform/avatar/AvatarController.h"
#include "platform/avatar/Interactable.h"
#include "platform/avatar/ItemAbility.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace avatar = platform::avatar;

class DriveIn : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        world.Resources().AddPrefab("SeatFollow", {{"name", "SeatFollow"},
                                                   {"components", {{{"type", "Rigidbody"}}, {{"type", "FollowVehiclePosition"}}}}});
        SceneObject* ground = world.CreateObject("Ground");
        ground->SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        car = PlayerCar();
        car->SetWorldPosition({0, 0.3f, 0});
        // The car's own rig and door, as every car carries them.
        rig = car->GetComponentInChildren<VehicleDriverRig>(true);
        ASSERT_NE(rig, nullptr);
        seat = rig->drivePosition.Get();
        door = car->FindChild("InteractLocation");
        ASSERT_NE(door, nullptr);
        RunFor(0.5);
        SceneObject* walker = world.CreateObject("Avatar");
        walker->SetWorldPosition(door->WorldPosition() + Vec3{-1.0f, 0, 0});
        walker->SetWorldRotation(engine::Quat::Euler(0, 90, 0)); // facing the door
        character = walker->AddComponent<avatar::AvatarController>();
        drive = walker->AddComponent<DriveAbility>();
        item = walker->AddComponent<avatar::ItemAbility>();
        RunFor(0.5);
    }
    SceneObject *car = nullptr, *seat = nullptr, *door = nullptr;
    VehicleDriverRig* rig = nullptr;
    avatar::AvatarController* character = nullptr;
    DriveAbility* drive = nullptr;
    avatar::ItemAbility* item = nullptr;
};

TEST_F(DriveIn, TheAvatarTakesTheSeatAndGetsOutAtTheDoor) {
    ASSERT_EQ(character->DetectedInteractable(), door);
    ASSERT_TRUE(character->TryStartAbility(*drive));
    RunFor(0.2);
    auto* controller = car->GetComponent<platform::VehicleController>();
    EXPECT_TRUE(controller->canControl);
    EXPECT_EQ(drive->m_Vehicle.Get(), car);
    EXPECT_EQ(drive->InteractLocation.Get(), door);
    EXPECT_TRUE(character->Colliders().front()->isTrigger) << "the seated avatar still bumps into its car";
    EXPECT_LT((character->Owner()->WorldPosition() - rig->newFollowObject->WorldPosition()).Length(), 0.05f);
    EXPECT_LT((rig->newFollowObject->WorldPosition() - seat->WorldPosition()).Length(), 0.05f);

    EXPECT_FALSE(character->TryStartAbility(*item)) << "an item used from the driver's seat";
    EXPECT_FALSE(character->TryStopAbility(*drive, true)) << "pulled out by force";
    EXPECT_TRUE(drive->IsActive());

    ASSERT_TRUE(character->TryStopAbility(*drive));
    EXPECT_FALSE(controller->canControl);
    EXPECT_TRUE(controller->engineRunning) << "the engine idles on";
    EXPECT_EQ(controller->fuelInput, 0);
    EXPECT_FALSE(character->Colliders().front()->isTrigger);
    EXPECT_LT((character->Owner()->WorldPosition() - door->WorldPosition()).Length(), 0.05f);
}

TEST_F(DriveIn, TheAvatarStaysInWhileSomethingSolidStandsAtTheDoor) {
    ASSERT_TRUE(character->TryStartAbility(*drive));
    RunFor(0.1);
    SceneObject* post = world.CreateObject("Post");
    post->SetWorldPosition(door->WorldPosition() + Vec3{0, 1, 0});
    post->AddComponent<engine::BoxCollider>()->size = {0.3f, 2, 0.3f};
    RunFor(0.1);
    EXPECT_FALSE(drive->CanStopAbility());
    EXPECT_FALSE(character->TryStopAbility(*drive));
    world.Destroy(post);
    RunFor(0.1);
    EXPECT_TRUE(drive->CanStopAbility());

    // An exit without a box to test is always free.
    EXPECT_TRUE(drive->ExitDriverBlocked(nullptr));
    SceneObject* round = world.CreateObject("Round");
    EXPECT_TRUE(drive->ExitDriverBlocked(round->AddComponent<engine::SphereCollider>()));
}

} // namespace
