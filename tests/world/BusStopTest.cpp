// The bus route's stops: braking in the bay, the stop within its tolerance, and the car held after.
#include "career/EndLevelScript.h"
#include "engine/render/MeshRenderer.h"
#include "tests/career/CareerTestKit.h"
#include "world/BusStopAreaScript.h"
#include "world/BusStopScript.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A stop at the origin: BusStop > Cube (the tinted box) > Area (the bay), its marker, the
// level's end, and the player's car under the spawn point.
class BusStop : public CareerWorld {
protected:
    void SetUp() override {
        CareerWorld::SetUp();
        Career();
        SceneObject* level = Object("Level");
        end = level->AddComponent<EndLevelScript>();
        end->endScreen = world.CreateObject("EndScreen", level);
        end->endScreen->SetActive(false);
        level->SetActive(true);
        stop = Object("BusStop");
        SceneObject* cube = world.CreateObject("Cube", stop);
        cube->AddComponent<engine::MeshRenderer>();
        SceneObject* bay = world.CreateObject("Area", cube);
        bay->AddComponent<engine::MeshRenderer>();
        area = bay->AddComponent<BusStopAreaScript>();
        area->tolarance = {1.5f, 3.0f};
        area->maxSpeed = 2.0f;
        area->areaFriction = 1.0f;
        area->tolaranceAreaFriction = 3.0f;
        area->entercolor = engine::Color{1, 0, 0, 1};
        area->exitcolor = engine::Color{0, 1, 0, 1};
        area->markerTransform = marker = world.CreateObject("Marker", stop);
        area->endLevel = end;
        SceneObject* spawn = world.CreateObject("SpawnPoint");
        car = MakeCar(spawn);
        body = car.root->GetComponent<engine::Rigidbody>();
        body->useGravity = false;
    }
    // One physics step's stay of the car, its body `offset` from the bay's centre, moving at `velocity`.
    Vec3 Stay(Vec3 offset, Vec3 velocity) {
        car.root->SetWorldPosition(offset);
        body->SetVelocity(velocity);
        area->OnZoneStay(*car.body);
        return body->Velocity();
    }
    engine::Color CubeColor() { return area->Cube->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor(); }

    EndLevelScript* end = nullptr;
    SceneObject* stop = nullptr;
    SceneObject* marker = nullptr;
    BusStopAreaScript* area = nullptr;
    Car car{};
    engine::Rigidbody* body = nullptr;
};

TEST_F(BusStop, ABayCreatedAfterItsStopOpensAndABayAlreadyThereIsClosedByItsStop) {
    stop->SetActive(true); // the stop first, then the bay under it
    EXPECT_EQ(area->Cube.Get(), area->Owner()->Parent());
    EXPECT_FALSE(area->disabled);
    EXPECT_FALSE(area->closed);
    EXPECT_TRUE(marker->activeSelf());

    auto* late = stop->AddComponent<BusStopScript>();
    EXPECT_EQ(late->area.Get(), area);
    EXPECT_TRUE(area->disabled);
    EXPECT_TRUE(area->closed);
    EXPECT_FALSE(marker->activeSelf());
    // A closed bay stays closed as the car drives out of it.
    area->OnZoneExit(*car.body);
    EXPECT_TRUE(area->disabled);
    area->Activate();
    EXPECT_FALSE(area->disabled);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(BusStop, TheBayBrakesTheCarAndOnlyAStandstillWithinTheToleranceCounts) {
    stop->SetActive(true);
    Frames();
    struct Case {
        const char* what;
        Vec3 offset, velocity, after;
        bool areaShown;
    } cases[] = {
        // Off the mark: only the bay's own damping (1 + 1), however slow, and the bay shows.
        {"0.1 past the x tolerance", {1.6f, 0, 0}, {0.0008f, 0, 0}, {0.0004f, 0, 0}, false},
        {"0.1 past the z tolerance", {0, 0, 3.1f}, {0, 0, 0.0008f}, {0, 0, 0.0004f}, false},
        {"on the x tolerance", {1.5f, 0, 0}, {0, 0, 6}, {0, 0, 3}, false},
        // At the mark at exactly the speed limit after the damping: no more than that.
        {"at the speed limit", {1.4f, 0, 2.9f}, {0, 0, 4}, {0, 0, 2}, true},
        // Below it: damped again (1 + 3), but still rolling.
        {"rolling slowly", {0, 0, 0}, {0, 0, 2}, {0, 0, 0.25f}, true},
    };
    for (const Case& c : cases) {
        area->mr->SetEnabled(true);
        area->showOnEnter = false;
        const Vec3 after = Stay(c.offset, c.velocity);
        EXPECT_NEAR(after.x, c.after.x, 1e-6) << c.what;
        EXPECT_NEAR(after.z, c.after.z, 1e-6) << c.what;
        EXPECT_EQ(area->mr->enabled(), c.areaShown) << c.what;
        EXPECT_FALSE(area->disabled) << c.what;
        EXPECT_FALSE(marker->activeSelf()) << "the car is in the bay: " << c.what;
    }
    EXPECT_FALSE(end->isEnded);
    // Off the mark with showOnEnter the bay's own box shows.
    area->showOnEnter = true;
    Stay({2, 0, 0}, {});
    EXPECT_TRUE(area->mr->enabled());
}

TEST_F(BusStop, StandingStillOnTheMarkEndsTheLevelOnceAndTheCarsDragRisesToTwelve) {
    stop->SetActive(true);
    Frames();
    prefs().SetInt("DahiliPara", 0);
    // 0.001 after the bay's damping is not yet standing still; 0.0005 is.
    EXPECT_NEAR(Stay({0.5f, 0, -1}, {0, 0, 0.002f}).z, 0.00025f, 1e-7);
    EXPECT_FALSE(end->isEnded);
    EXPECT_EQ(Stay({0.5f, 0, -1}, {0, 0, 0.001f}).Length(), 0.0f);
    EXPECT_TRUE(area->disabled);
    EXPECT_TRUE(area->SlowCar);
    EXPECT_EQ(area->carRigid.Get(), body);
    EXPECT_TRUE(end->isEnded);
    EXPECT_TRUE(end->endScreen->activeSelf());
    EXPECT_EQ(Coins(), 1000);

    // The bay no longer reacts.
    EXPECT_FLOAT_EQ(Stay({0, 0, 0}, {0, 0, 1}).z, 1);

    // The car's drag climbs 0.07 a step from 1 and stops once it reaches 12: 158 steps.
    for (int step = 1; step <= 157; ++step) area->OnPhysicsStep();
    EXPECT_LT(body->drag, 12.0f);
    area->OnPhysicsStep();
    EXPECT_GE(body->drag, 12.0f);
    const float held = body->drag;
    for (int step = 0; step < 10; ++step) area->OnPhysicsStep();
    EXPECT_FLOAT_EQ(body->drag, held);
}

TEST_F(BusStop, ACarNotStandingUnderTheSpawnPointStopsButEndsNothing) {
    stop->SetActive(true);
    Frames();
    Car loose = MakeCar(nullptr);
    engine::Rigidbody* looseBody = loose.root->GetComponent<engine::Rigidbody>();
    looseBody->useGravity = false;
    loose.root->SetWorldPosition({});
    looseBody->SetVelocity({});
    area->OnZoneStay(*loose.body);
    EXPECT_TRUE(area->disabled);
    EXPECT_FALSE(area->SlowCar);
    EXPECT_FALSE(end->isEnded);
}

TEST_F(BusStop, AnythingInTheBayTintsItsBoxAndTheCarLeavingReopensIt) {
    stop->SetActive(true);
    Frames();
    SceneObject* cone = world.CreateObject("Cone");
    auto* coneCollider = cone->AddComponent<engine::BoxCollider>();
    area->OnZoneEnter(*coneCollider);
    EXPECT_EQ(CubeColor(), area->entercolor);
    area->OnZoneStay(*coneCollider); // not a car: no braking, the marker stays
    EXPECT_TRUE(marker->activeSelf());
    area->OnZoneExit(*coneCollider);
    EXPECT_EQ(CubeColor(), area->exitcolor);

    Stay({0, 0, 0}, {0, 0, 8}); // the car drives through without stopping
    EXPECT_FALSE(marker->activeSelf());
    area->disabled = true;
    area->OnZoneExit(*car.body);
    EXPECT_FALSE(area->disabled);
    EXPECT_TRUE(marker->activeSelf());
}

} // namespace
