// The computer-driven cars on the player's vehicle controller: pursuit, flight along the lanes,
// backing off when stuck and being put back on the road when flipped.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "platform/aidriver/AiDriver.h"
#include "platform/aidriver/SkidMarks.h"
#include "tests/platform/traffic/TrafficTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using platform::AiDriver;

class AiDriverTest : public TrafficWorld {
protected:
    void SetUp() override {
        TrafficWorld::SetUp();
        graph = Roads(roadtest::Crossing(800));
    }
    // A computer-driven car of `prefab` at `at` facing `yaw`, driving the test roads.
    AiDriver* Driver(const std::string& prefab, const Vec3& at, float yaw, SceneObject* target = nullptr) {
        SceneObject* car = world.Resources().Instantiate(prefab, at, engine::Quat::Euler(0, yaw, 0));
        auto* driver = car->GetComponent<AiDriver>();
        driver->roadsFile = "test.roads";
        driver->target = target;
        return driver;
    }
    std::shared_ptr<const platform::LaneGraph> graph;
};

TEST_F(AiDriverTest, APoliceCarCatchesUpWithTheCarItChases) {
    // The chased car drives east on the lane ahead, the police car 50 m behind it.
    SceneObject* target = ParkedCar({20, 0.4f, -1.75f}, 90);
    auto* chased = target->GetComponent<platform::VehicleController>();
    chased->handbrakeInput = 0;
    chased->StartEngine();
    AiDriver* police = Driver("AiPoliceCar-1", {-30, 0.4f, -1.75f}, 90, target);
    float closest = 1e9f;
    while (world.time().time < 20) {
        chased->throttleInput = chased->speed < 50 ? 0.6f : 0.0f;
        Frame();
        closest = std::min(closest, Flat(police->Owner()->WorldPosition(), target->WorldPosition()));
    }
    EXPECT_EQ(police->mode, "pursue");
    EXPECT_LT(closest, 8.0f);
    EXPECT_GT(target->WorldPosition().x, 150.0f) << "the chased car drove on";
}

TEST_F(AiDriverTest, AThiefTakesTheWayAwayFromThePolice) {
    // Northbound on the south arm; the police wait east of the crossing.
    SceneObject* police = ParkedCar({60, 0.4f, 10}, -90);
    AiDriver* thief = Driver("ThiefCar-1", {1.75f, 0.4f, -60}, 0, police);
    RunFor(2);
    EXPECT_EQ(thief->mode, "flee");
    RunFor(16);
    const Vec3 at = thief->Owner()->WorldPosition();
    EXPECT_LT(at.x, -40.0f) << "it turned towards the police, or stopped: " << at.x << ", " << at.z;
    EXPECT_LT(std::abs(at.z), 4.0f);
}

TEST_F(AiDriverTest, AStuckCarBacksOffAndAFlippedOneIsPutBackOnTheRoad) {
    // A wall across its lane just ahead.
    SceneObject* wall = world.CreateObject("Wall");
    wall->SetLocalPosition({1.75f, 1, -40});
    wall->AddComponent<engine::BoxCollider>()->size = {8, 2, 1};
    // Someone 60 m off, not near enough to flee from but near enough to drive on its wheels for.
    SceneObject* onlooker = ParkedCar({60, 0.4f, -60}, 0);
    AiDriver* stuck = Driver("ThiefCar-2", {1.75f, 0.4f, -50}, 0, onlooker);
    stuck->awareDistance = 10;
    bool backedOff = false;
    float farthest = 0;
    while (world.time().time < 12) {
        Frame();
        backedOff = backedOff || stuck->mode == "reverse";
        farthest = std::max(farthest, -40.0f - stuck->Owner()->WorldPosition().z);
    }
    EXPECT_TRUE(backedOff);
    EXPECT_GT(farthest, 8.0f) << "it never got clear of the wall";

    AiDriver* flipped = Driver("ThiefCar-3", {100, 1.2f, -1.75f}, 0, onlooker);
    flipped->awareDistance = 10;
    flipped->Owner()->SetWorldRotation(engine::Quat::Euler(0, 90, 180));
    RunFor(4);
    EXPECT_GE(flipped->recoveries, 1);
    EXPECT_GT(flipped->Owner()->Up().y, 0.9f);
    EXPECT_LT(graph->Nearest(flipped->Owner()->WorldPosition()).distance, 3.0f);
}

TEST_F(AiDriverTest, SlidingRearTyresMarkTheRoadAndRollingOnesDoNot) {
    SceneObject* car = world.Resources().Instantiate("ThiefCar-1", {0, 0.4f, -300}, engine::Quat::Identity());
    car->GetComponent<AiDriver>()->SetEnabled(false); // driven by hand here
    auto* controller = car->GetComponent<platform::VehicleController>();
    auto* marks = car->GetComponent<platform::SkidMarks>();
    ASSERT_NE(marks, nullptr);
    controller->StartEngine();
    while (world.time().time < 5) {
        controller->throttleInput = 1;
        Frame();
    }
    EXPECT_EQ(marks->marksLaid, 0) << "straight on, nothing slides";
    while (world.time().time < 7) {
        controller->throttleInput = 0;
        controller->handbrakeInput = 1;
        controller->steerInput = 1;
        Frame();
    }
    EXPECT_GT(marks->marksLaid, 3);
    SceneObject* laid = world.FindByName("ThiefCar-1 skid marks");
    ASSERT_NE(laid, nullptr);
    for (const auto& mark : laid->Children()) {
        if (mark->activeSelf()) {
            EXPECT_NEAR(mark->WorldPosition().y, 0.02f, 0.05f) << "on the road";
        }
    }
    engine::Ref<SceneObject> ref = laid;
    world.Destroy(car);
    Frame();
    EXPECT_FALSE(ref) << "the marks go with their car";
}

} // namespace
