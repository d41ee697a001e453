/*
 * Puts a real car in a small level, hands its body collider to checkpoint, fail and stop zones,
 * and checks what that changes elsewhere. A checkpoint entry stores the zone's object in the
 * CheckPointManager singleton, and a later respawn through EndLevelScript takes the car there, or
 * to the spawn point when nothing is stored. A stop zone starts the end script's countdown
 * instead. Zones are entered by calling OnZoneEnter directly, so the car need not touch them,
 * while freezes, cool-downs and countdowns move on only as frames run.
 */
#include <cmath>

#include "career/CheckPoint.h"
#include "career/CheckPointManager.h"
#include "career/CheckPointScript.h"
#include "career/CheckpointWithHide.h"
#include "career/EndLevelScript.h"
#include "career/PlayerReposition.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "map/ObjectToDrawOnMap.h"
#include "tests/career/CareerTestKit.h"
#include "tests/map/MapTestKit.h"

namespace {

using engine::Quat;
using engine::Vec3;

// A level scene: the checkpoint manager, the vehicle manager driving a real car that stands on
// the spawn point, a camera looking along +Z and the level's end script.
class CheckPointCourse : public CareerWorld {
protected:
    // The spawn point must be posed before the car is instantiated under it, because the car takes
    // its starting pose from that parent. The closing frame lets the new components start before a
    // test uses them.
    void SetUp() override {
        CareerWorld::SetUp();
        Career();
        world.CreateObject("CheckPointManager")->AddComponent<CheckPointManager>();
        spawn = world.CreateObject("SpawnPoint");
        spawn->SetLocalPosition({10, 1, 20});
        spawn->SetLocalRotation(Quat::Euler(0, 30, 0));
        car = world.Resources().Instantiate("Golf-1", spawn);
        // A fatal failure here leaves SetUp and skips the test body, so a missing prefab is
        // reported before the pointer is used.
        ASSERT_NE(car, nullptr);
        vehicles = world.CreateObject("VehicleManager")->AddComponent<platform::VehicleSceneManager>();
        vehicles->RegisterPlayerVehicle(car->GetComponent<platform::VehicleController>());
        world.CreateObject("MainCamera")->AddComponent<engine::Camera>();
        els = world.CreateObject("Level")->AddComponent<EndLevelScript>();
        Frames();
    }
    engine::Collider& Body() { return *car->FindPath("Body/BodyCollider")->GetComponent<engine::Collider>(); }
    engine::Rigidbody& Rigid() { return *car->GetComponent<engine::Rigidbody>(); }
    // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 0.9
    // gives 54 and a product just below a whole number does not lose one.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) Frames();
    }
    // The trigger collider is added before T, so a component that looks for its own collider on
    // starting can find it.
    template <class T>
    T* Zone(const std::string& name, const Vec3& at = {}) {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider>()->isTrigger = true;
        return o->AddComponent<T>();
    }
    static void ExpectNear(const Vec3& a, const Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }

    engine::SceneObject* spawn = nullptr;
    engine::SceneObject* car = nullptr;
    platform::VehicleSceneManager* vehicles = nullptr;
    EndLevelScript* els = nullptr;
};

TEST_F(CheckPointCourse, ZonesReactOnlyToThisPlayersCar) {
    auto* checkpoint = Zone<CheckPoint>("CheckPoint");
    checkpoint->tick = world.CreateObject("Tick")->AddComponent<engine::Image>();
    checkpoint->tickImage = world.CreateObject("TickDone")->AddComponent<engine::Image>();
    checkpoint->tickImage->color = engine::Color{0, 1, 0, 1};
    checkpoint->tickImage->sprite = std::make_shared<engine::Image2D>(2, 2);
    auto* hiding = Zone<CheckpointWithHide>("Hiding");
    auto* fail = Zone<PlayerReposition>("Fail");
    fail->canvasFail = world.CreateObject("FailCanvas");
    fail->canvasFail->SetActive(false);

    // Another player's car online, and a collider that is not a car body.
    engine::SceneObject* others = world.CreateObject("Others");
    // Each car breaks one condition only: the first has the right tag but belongs to someone else
    // online, the second is ours in single play but has the wrong tag.
    for (Car other : {MakeCar(others, true, false), MakeCar(others, false, true, "Player")}) {
        checkpoint->OnZoneEnter(*other.body);
        hiding->OnZoneEnter(*other.body);
        fail->OnZoneEnter(*other.body);
    }
    EXPECT_FALSE(CheckPointManager::Instance()->checkPointTransform);
    EXPECT_FALSE(checkpoint->tick->sprite);
    EXPECT_TRUE(hiding->Owner()->activeSelf());
    EXPECT_FALSE(fail->canvasFail->activeSelf());

    // Online, our own car counts like the car of single play.
    for (Car mine : {Car{car, &static_cast<engine::BoxCollider&>(Body())}, MakeCar(others, true, true)}) {
        // Clears the first pass's checkpoint, so the second car has to store it anew.
        CheckPointManager::Instance()->ResetCheckPointTransform();
        checkpoint->OnZoneEnter(*mine.body);
        EXPECT_EQ(CheckPointManager::Instance()->GetCheckPointTransform(), checkpoint->Owner());
        EXPECT_EQ(checkpoint->tick->sprite, checkpoint->tickImage->sprite);
        fail->OnZoneEnter(*mine.body);
        EXPECT_TRUE(fail->canvasFail->activeSelf());
        fail->canvasFail->SetActive(false);
    }
    // Entered last because it switches its own object off.
    hiding->OnZoneEnter(Body());
    EXPECT_FALSE(hiding->Owner()->activeSelf());
}

TEST_F(CheckPointCourse, HidingCheckpointTakesItsIconOffTheMap) {
    maptest::MapPanel map = maptest::BuildMapPanel(world);
    auto* hiding = Zone<CheckpointWithHide>("Hiding", {40, 0, 40});
    auto* icon = hiding->Owner()->AddComponent<ObjectToDrawOnMap>();
    icon->mapId = "Checkpoint3";
    Frames(2);
    // The icon has to be on the map first, or finding the list empty later would prove nothing.
    ASSERT_EQ(map.map->iconsAddedToMap.size(), 1u);
    hiding->OnZoneEnter(Body());
    Frames();
    EXPECT_FALSE(hiding->Owner()->activeSelf());
    EXPECT_TRUE(map.map->iconsAddedToMap.empty());
    EXPECT_EQ(world.FindByName("Checkpoint3", true), nullptr) << "its icon is gone";
}

TEST_F(CheckPointCourse, RespawnBeforeAnyCheckpointReturnsToTheSpawnPointFrozenForASecond) {
    // Moved and set rolling first, so both the return to the spawn point and the stop are visible.
    car->SetWorldPosition({-50, 3, 7});
    Rigid().SetVelocity({5, 0, 5});
    els->RespawnPlayer();
    ExpectNear(car->WorldPosition(), spawn->WorldPosition());
    EXPECT_LT(AngleBetween(car->WorldRotation(), spawn->WorldRotation()), 0.1f);
    ExpectNear(Rigid().Velocity(), {});
    EXPECT_EQ(Rigid().constraints, engine::RigidbodyConstraints::FreezeAll);
    Seconds(0.9);
    EXPECT_EQ(Rigid().constraints, engine::RigidbodyConstraints::FreezeAll);
    // Brings the total to 1.1 s, or 66 frames, which puts the end of the freeze between 0.9 and
    // 1.1 s.
    Seconds(0.2);
    EXPECT_EQ(Rigid().constraints, engine::RigidbodyConstraints::None);
}

TEST_F(CheckPointCourse, RespawnUsesTheLastCheckpointAndTurnsTheCarOffABackwardFacingOne) {
    struct Case {
        float yaw;
        float expectedYaw;
    };
    // Only a checkpoint turned past 180 degrees whose quaternion's w rounds to -1 flips.
    for (const Case c : {Case{90, 90}, Case{270, 90}, Case{200, 200}}) {
        // Each case adds a new checkpoint at the same place, and the one entered last is the one
        // used.
        auto* checkpoint = Zone<CheckPoint>("CheckPoint", {4, 2, 60});
        // Half the yaw in radians, as a quaternion needs. At 270 degrees the half angle is 135 and
        // w is -0.71, which rounds to -1, so the car faces 270 - 180 = 90. At 200 degrees w is
        // -0.17, which rounds to 0, and the yaw stays. Writing the quaternion out keeps the sign
        // of w, which the flip depends on.
        const float half = c.yaw * 3.14159265f / 360.0f;
        checkpoint->Owner()->SetLocalRotation(Quat{0, std::sin(half), 0, std::cos(half)});
        const Quat placed = checkpoint->Owner()->LocalRotation();
        checkpoint->OnZoneEnter(Body());
        els->RespawnPlayer();
        ExpectNear(car->WorldPosition(), {4, 2, 60});
        EXPECT_NEAR(car->WorldRotation().ToEuler().y, c.expectedYaw, 0.05f) << c.yaw;
        EXPECT_EQ(checkpoint->Owner()->LocalRotation(), placed) << "the checkpoint itself stays put";
    }
}

TEST_F(CheckPointCourse, ACheckpointOfAnUnloadedSceneCountsAsNone) {
    auto* checkpoint = Zone<CheckPoint>("CheckPoint", {4, 2, 60});
    checkpoint->OnZoneEnter(Body());
    // The level built in SetUp belongs to the old scene, so from here on the test works with a new
    // spawn point, car and end script.
    Load("LoadScreen");
    ASSERT_NE(CheckPointManager::Instance(), nullptr) << "the manager survives the load";
    EXPECT_FALSE(CheckPointManager::Instance()->checkPointTransform);

    engine::SceneObject* newSpawn = world.CreateObject("SpawnPoint");
    newSpawn->SetLocalPosition({0, 7, 0});
    engine::SceneObject* newCar = world.Resources().Instantiate("Golf-1", newSpawn);
    // Thirty units off the spawn point, so that the respawn has a distance to cover.
    newCar->SetLocalPosition({30, 0, 0});
    world.CreateObject("VehicleManager")
        ->AddComponent<platform::VehicleSceneManager>()
        ->RegisterPlayerVehicle(newCar->GetComponent<platform::VehicleController>());
    auto* newEls = world.CreateObject("Level")->AddComponent<EndLevelScript>();
    newEls->RespawnPlayer();
    ExpectNear(newCar->WorldPosition(), {0, 7, 0});
}

TEST_F(CheckPointCourse, RepositionHopsUpAndBackAtMostOncePerSecond) {
    Rigid().useGravity = false; // hanging in the air, so only the hops move it
    const Vec3 start = car->WorldPosition();
    Rigid().SetVelocity({3, 0, 3});
    els->RepositionPlayer();
    // Two units up, one along world Z, then two back against the camera's view: a net move of (0,
    // 2, -1), which the last hop repeats.
    const Vec3 hop = start + Vec3{0, 2, 1} + Vec3{0, 0, -2}; // the camera looks along +Z
    ExpectNear(car->WorldPosition(), hop);
    ExpectNear(Rigid().Velocity(), {});
    els->RepositionPlayer();
    Seconds(0.5);
    // Refused at 0.5 s, and it must not restart the cool-down: the flag is checked at 1.1 s, when
    // a wait begun here would still be running.
    els->RepositionPlayer();
    ExpectNear(car->WorldPosition(), hop);
    Seconds(0.6);
    EXPECT_FALSE(els->isRepoPressed);
    els->RepositionPlayer();
    ExpectNear(car->WorldPosition(), hop + Vec3{0, 2, -1});
}

TEST_F(CheckPointCourse, RepositionLeavesAnotherPlayersCarAloneButStillCoolsDown) {
    Car other = MakeCar(world.CreateObject("Remote"), true, false);
    // Assigned directly, so the end script sees a remote car as the active vehicle. Its parent
    // stands at the origin, which is where the car must remain.
    vehicles->activePlayerVehicle = other.root->AddComponent<platform::VehicleController>();
    els->RepositionPlayer();
    ExpectNear(other.root->WorldPosition(), {});
    EXPECT_TRUE(els->isRepoPressed);

    vehicles->activePlayerVehicle.Reset();
    // The earlier press left the flag set, so it is cleared by hand to show that a press without a
    // car does not set it.
    els->isRepoPressed = false;
    els->RepositionPlayer();
    els->RespawnPlayer();
    EXPECT_FALSE(els->isRepoPressed) << "without a car nothing happens";
}

class CheckPointStopZone : public CheckPointCourse {
protected:
    void SetUp() override {
        CheckPointCourse::SetUp();
        els->endScreen = world.CreateObject("EndScreen");
        els->endScreen->SetActive(false);
        els->countScreenText = world.CreateObject("Count")->AddComponent<engine::Text>();
        // A starting balance of 500 makes the level's 1000 coins show up as 1500.
        prefs().SetInt("DahiliPara", 500);
    }
    CheckPointScript* StopZoneAt(const Vec3& at) {
        auto* zone = Zone<CheckPointScript>("StopZone", at);
        // Large enough to hold the wheels of a car standing at the zone's centre.
        zone->Owner()->GetComponent<engine::BoxCollider>()->size = {8, 8, 8};
        return zone;
    }
};

TEST_F(CheckPointStopZone, StandingInTheZoneEndsTheLevelAfterThreeSeconds) {
    CheckPointScript* zone = StopZoneAt(car->WorldPosition());
    EXPECT_EQ(zone->els.Get(), els);
    EXPECT_EQ(zone->thisCollider.Get(), zone->Owner()->GetComponent<engine::Collider>());
    zone->OnZoneEnter(Body());
    Frames();
    // Once the countdown has started, the zone stops watching for wheels.
    EXPECT_FALSE(zone->triggeredCheck);
    EXPECT_TRUE(els->isCounting);
    Seconds(1.05);
    EXPECT_EQ(els->countScreenText->text, "2");
    // Resetting after about one second means the end comes 3.05 s later, not 2 s later. After the
    // next two seconds the level is still open with 1 showing, whereas the first countdown would
    // have run out by then.
    els->ResetStats(); // a running countdown starts again from 3
    Seconds(2.0);
    EXPECT_FALSE(els->isEnded);
    EXPECT_EQ(els->countScreenText->text, "1");
    Seconds(1.05);
    EXPECT_EQ(els->countScreenText->text, "0");
    EXPECT_TRUE(els->isEnded);
    EXPECT_FALSE(els->isCounting);
    EXPECT_TRUE(els->endScreen->activeSelf());
    EXPECT_EQ(Coins(), 1500);

    // The count is refilled by hand, so a spent counter cannot be what stops the restart; the
    // ended level is.
    els->count = 3;
    els->ResetCount(); // the level is over: no second countdown
    EXPECT_FALSE(els->isCounting);
}

TEST_F(CheckPointStopZone, NoCountdownWhileNoWheelIsInTheZone) {
    // The zone lies 50 units away, so the entry call arms it while the wheels are still outside.
    CheckPointScript* zone = StopZoneAt(car->WorldPosition() + Vec3{50, 0, 0});
    zone->OnZoneEnter(Body());
    Seconds(0.5);
    EXPECT_TRUE(zone->triggeredCheck) << "it keeps watching for the wheels";
    EXPECT_FALSE(els->isCounting);
    // No second entry call is made: the armed zone notices the wheels by itself on the next frame.
    car->SetWorldPosition(zone->Owner()->WorldPosition());
    Frames();
    EXPECT_TRUE(els->isCounting);
    els->ResetCount(); // a second entry while counting does not restart it
    Seconds(3.05);
    EXPECT_TRUE(els->isEnded);
}

} // namespace
