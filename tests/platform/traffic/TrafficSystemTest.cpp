/*
 * Runs the traffic system in a small physical world, frame by frame, and checks where its cars
 * appear, how they behave on the road and when they are taken away. A test registers a road
 * network under a file name and then adds a system that reads that name. Tests of filling and
 * refilling let the system keep its own number of cars, while the tests of driving rules ask for
 * none and place cars by hand with SpawnAt, after one frame. The driving rules run twice, with the
 * cars on their wheels and on the rails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/traffic/OnRails.h"
#include "tests/platform/traffic/TrafficTestKit.h"

using platform::TrafficCar;
using platform::TrafficSystem;
using roadtest::LaneOf;

namespace {

using TrafficSystemTest = TrafficWorld;

// The same rules near the player, on the cars' controllers, and far away, on the rails.
class TrafficRules : public TrafficWorld, public ::testing::WithParamInterface<bool> {
protected:
    bool Railed() const { return GetParam(); }
    // At 0 no car is near enough for its wheels, and 10000 m is far more than the 2000 m of
    // ground, so each run keeps its cars in one mode throughout.
    void Configure(TrafficSystem& t) const { t.physicsDistance = Railed() ? 0.0f : 10000.0f; }
};
INSTANTIATE_TEST_SUITE_P(NearAndFar, TrafficRules, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnRails" : "OnItsWheels"; });

TEST_F(TrafficSystemTest, KeepsItsCarsInARingRoundThePlayerAndFollowsHim) {
    Roads(roadtest::Crossing(600));
    engine::SceneObject* player = PlayerCar();
    // On the south arm, 450 m from the crossing, so the ring round the player has road on both
    // sides of him.
    player->SetWorldPosition({0, 0.4f, -450});
    TrafficSystem* traffic = Traffic("test.roads", 8, [](TrafficSystem& t) {
        t.minSpawnDistance = 40;
        t.maxSpawnDistance = 150;
        t.despawnDistance = 200;
    });
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        for (const auto& ref : traffic->Cars())
            if (TrafficCar* car = ref.Get(); car && world.time().frameCount < 6) {
                // Checked in the first frames only, while the cars are still about where they
                // appeared. Later they have driven, and the spawn ring no longer bounds them. The
                // limits are the ring's 40 and 150 m with a metre to spare.
                const float d = Flat(car->Owner()->WorldPosition(), player->WorldPosition());
                EXPECT_GE(d, 39.0f);
                EXPECT_LE(d, 151.0f);
            }
    }
    EXPECT_EQ(traffic->AliveCount(), 8);
    for (const auto& ref : traffic->Cars()) EXPECT_EQ(ref->Owner()->Tag(), "Trafik Arabalar");

    // The player goes to the far end: the cars left behind go and new ones come round him.
    player->SetWorldPosition({0, 0.4f, 450});
    // The move is 900 m, far beyond the 200 m at which cars are dropped, so the whole set has to
    // be replaced in these three seconds.
    RunFor(3.0);
    EXPECT_EQ(traffic->AliveCount(), 8);
    for (const auto& ref : traffic->Cars())
        EXPECT_LE(Flat(ref->Owner()->WorldPosition(), player->WorldPosition()), 200.0f);
}

TEST_P(TrafficRules, StopAtTheRedLineAndGoOnGreenWithoutRunningTheRed) {
    auto graph = Roads(roadtest::Crossing(200, 1, true));
    // A count of 0 keeps the system from adding cars of its own, so the one placed below has the
    // road to itself.
    TrafficSystem* traffic = Traffic("test.roads", 0, [this](TrafficSystem& t) { Configure(t); });
    Frame();
    // From the south, whose lights are red for the first 13 s (east-west has the green).
    const int lane = LaneOf(*graph, 2, true);
    // Distance is measured along the lane from its start, so this is 70 m before the lane's end at
    // the crossing.
    TrafficCar* car = traffic->SpawnAt(lane, graph->At(lane).Length() - 70, "TrafficCar-1");
    ASSERT_NE(car, nullptr);
    // The car comes from the south driving towards +z, and its lane ends where the crossing
    // begins, at minus the node's radius.
    const float stopLine = -graph->NodeRadius(0);
    float nearest = -1e9f;
    // Ends half a second before the south's green at 13 s, so the car must still be standing when
    // the checks below are made.
    while (world.time().time < 12.5) {
        Frame();
        // Keeps the furthest point the front has reached, not the last one, so that rolling over
        // the line and back would still show.
        nearest = std::max(nearest, car->Owner()->WorldPosition().z + 2.3f); // its front bumper
    }
    EXPECT_LT(nearest, stopLine + 0.5f) << "over the line on red";
    EXPECT_GT(nearest, stopLine - 8.0f) << "stopped well short of the line";
    EXPECT_LT(std::abs(car->controller->speed), 1.0f);
    EXPECT_EQ(car->stopReason, "light");
    EXPECT_EQ(traffic->stoppedAtLights, 1);
    EXPECT_EQ(platform::OnRails::IsOn(*car->controller), Railed());
    // Takes the clock to about 22.5 s, still inside the south's green, which lasts from 13 to 23
    // s.
    RunFor(10);
    // Measured from the far end of the south arm, because the car is free to take any turn. The
    // middle of the crossing is 200 m from there, so more than 205 m means it has gone through.
    EXPECT_GT(Flat(car->Owner()->WorldPosition(), {0, 0, -200}), 205.0f) << "did not go on green";
    EXPECT_EQ(traffic->redLightsRun, 0);
}

TEST_P(TrafficRules, StopBehindAStandingCarAndGiveThePlayerMoreRoom) {
    for (bool player : {false, true}) {
        SCOPED_TRACE(player ? "behind the player" : "behind a parked car");
        // Each round has a file name of its own, so the second system cannot pick up the first
        // round's network.
        auto graph = Roads(roadtest::Crossing(300), player ? "b.roads" : "a.roads");
        TrafficSystem* traffic = Traffic(player ? "b.roads" : "a.roads", 0, [this](TrafficSystem& t) { Configure(t); });
        Frame();
        // Westwards on the east arm's inbound lane (z = 1.75), the obstacle 60 m ahead in it.
        const int lane = LaneOf(*graph, 1, true);
        // The inbound lane starts at the arm's end, x = 300. A car placed 90 m along it is at
        // about x = 210, which leaves 60 m to the obstacle.
        const engine::Vec3 obstacleAt{150, 0.4f, 1.75f};
        engine::SceneObject* obstacle = player ? PlayerCar(2) : ParkedCar(obstacleAt, -90);
        obstacle->SetWorldPosition(obstacleAt);
        // Turned by -90 degrees it faces -x, the way the traffic drives here, so the car comes up
        // behind it.
        obstacle->SetWorldRotation(engine::Quat::Euler(0, -90, 0));
        TrafficCar* car = traffic->SpawnAt(lane, 90, "TrafficCar-1");
        RunFor(14);
        // Flat measures from middle to middle. Taking off half a length for each car, 4.6 m in
        // all, leaves the gap between the bumpers.
        const float gap = Flat(car->Owner()->WorldPosition(), obstacle->WorldPosition()) - 4.6f;
        EXPECT_LT(std::abs(car->controller->speed), 1.0f);
        EXPECT_EQ(car->stopReason, player ? "player" : "car");
        EXPECT_GT(gap, player ? 3.0f : 1.0f);
        EXPECT_LT(gap, 12.0f);
        EXPECT_LT(Flat(obstacle->WorldPosition(), obstacleAt), 0.3f) << "it was pushed";
        EXPECT_FALSE(car->hit);
        // Both go before the next round, or the second car would meet the first round's obstacle
        // in the same lane.
        world.Destroy(traffic->Owner());
        world.Destroy(obstacle);
        Frame();
    }
}

TEST_P(TrafficRules, WaitAtAJunctionWithoutLightsWhileAnotherCarCrossesIt) {
    auto graph = Roads(roadtest::Crossing(200));
    TrafficSystem* traffic = Traffic("test.roads", 0, [this](TrafficSystem& t) { Configure(t); });
    Frame();
    // One about to cross from the west, one a little behind it from the south.
    const int west = LaneOf(*graph, 0, true), south = LaneOf(*graph, 2, true);
    // 4 m from the junction against 14 m for the other, so the first car is inside before the
    // second reaches its line.
    TrafficCar* first = traffic->SpawnAt(west, graph->At(west).Length() - 4, "TrafficCar-1");
    TrafficCar* second = traffic->SpawnAt(south, graph->At(south).Length() - 14, "TrafficCar-3");
    // Both straight on, so their ways cross in the middle.
    for (TrafficCar* car : {first, second}) {
        car->follower.SetChooser([](const platform::LaneGraph& g, int, const std::vector<int>& choices) {
            for (int c : choices)
                if (g.At(c).turn == platform::Turn::Straight) return c;
            // Not every lane end has a way straight on: at the end of an arm the only choice is to
            // turn round.
            return choices.front();
        });
        // The chooser is set after the car has been placed, so the way ahead is planned again with
        // it.
        car->follower.Replan();
    }
    // Gathered over all frames: a single frame is enough to set one of these, and nothing clears
    // it.
    bool waited = false, bothInside = false, secondCrossed = false;
    while (world.time().time < 15) {
        Frame();
        const auto& a = graph->At(first->follower.Lane());
        const auto& b = graph->At(second->follower.Lane());
        // Held back at its line (by the crossing, or the car across its way) while the other crosses.
        waited = waited || (a.IsConnection() && !b.IsConnection() && second->wantedKmh < 20);
        bothInside = bothInside || (a.IsConnection() && b.IsConnection());
        secondCrossed = secondCrossed || b.IsConnection();
    }
    EXPECT_TRUE(waited) << "it drove into the junction while the other crossed";
    EXPECT_FALSE(bothInside);
    EXPECT_TRUE(secondCrossed) << "it never went on";
}

TEST_F(TrafficSystemTest, AKnockedOutCarIsLeftToPhysicsAndTakenAwayLater) {
    Roads(roadtest::Crossing(300));
    engine::SceneObject* player = PlayerCar();
    TrafficSystem* traffic = Traffic("test.roads", 3, [](TrafficSystem& t) {
        t.minSpawnDistance = 30;
        t.hitRemoveSeconds = 2;
        t.physicsDistance = 0; // all on the rails: a knock takes a car off them
    });
    RunFor(1.0);
    ASSERT_EQ(traffic->AliveCount(), 3);
    TrafficCar* car = traffic->Cars().front().Get();
    // A reference that turns false once the object is destroyed. The plain car pointer must not be
    // used after that.
    engine::Ref<engine::SceneObject> knocked = car->Owner();
    // A soft touch is nothing; a knock from a car is.
    engine::Impact touch{player->GetComponentInChildren<engine::Collider>(), player, {}, {0, 0, 1}, {0, 0, 1}};
    // Called directly instead of staging a collision, so that both impacts are alike except for
    // the relative velocity.
    car->OnImpact(touch);
    EXPECT_FALSE(car->hit);
    touch.relativeVelocity = {0, 0, 8};
    car->OnImpact(touch);
    EXPECT_TRUE(car->hit);
    EXPECT_FALSE(car->controller->engineRunning);
    // The hit stops the engine at once, but the car leaves the rails only in a later frame, as the
    // check after the next second shows.
    EXPECT_TRUE(platform::OnRails::IsOn(*car->controller));
    RunFor(1.0);
    EXPECT_FALSE(platform::OnRails::IsOn(*car->controller));
    EXPECT_TRUE(knocked) << "taken away at once";
    // Now 2.5 s after the knock, past the 2 s set above. At 1 s the car still had to be there.
    RunFor(1.5);
    EXPECT_FALSE(knocked);
    EXPECT_EQ(traffic->AliveCount(), 3);
}

TEST_F(TrafficSystemTest, ACarFallenOffItsWayIsKnockedOutAndTakenAway) {
    Roads(roadtest::Crossing(300));
    PlayerCar();
    TrafficSystem* traffic = Traffic("test.roads", 3, [](TrafficSystem& t) {
        t.minSpawnDistance = 30;
        t.hitRemoveSeconds = 2;
        t.physicsDistance = 500; // all physical
    });
    RunFor(1.0);
    ASSERT_EQ(traffic->AliveCount(), 3);
    TrafficCar* car = traffic->Cars().front().Get();
    engine::Ref<engine::SceneObject> fallen = car->Owner();
    // Pushed over a quay: it lands on the seabed five metres under its lane.
    const engine::Vec3 at = fallen->WorldPosition();
    engine::SceneObject* seabed = world.CreateObject("Seabed");
    // The box is 1 m thick, so its top is at -6.0, and the car is let go at -5.0, a metre above it
    // and well under the road.
    seabed->SetLocalPosition({at.x, -6.5f, at.z});
    seabed->AddComponent<engine::BoxCollider>()->size = {30, 1, 30};
    fallen->SetWorldPosition({at.x, -5.0f, at.z});
    RunFor(0.5);
    EXPECT_TRUE(car->hit) << "out of the traffic, not driving about under the road";
    EXPECT_FALSE(car->controller->engineRunning);
    RunFor(2.0);
    EXPECT_FALSE(fallen);
    EXPECT_EQ(traffic->AliveCount(), 3) << "another takes its place";
}

TEST_F(TrafficSystemTest, TheScenerySwitchHidesAndShowsTheTraffic) {
    Roads(roadtest::Crossing(300));
    engine::SceneObject* group = world.CreateObject("TrafikSistemi");
    TrafficSystem* traffic = Traffic("test.roads", 4, [group](TrafficSystem& t) {
        t.minSpawnDistance = 20;
        t.shownWith = group;
    });
    RunFor(1.0);
    ASSERT_EQ(traffic->AliveCount(), 4);
    engine::SceneObject* car = traffic->Cars().front()->Owner();
    EXPECT_TRUE(car->activeInHierarchy());
    group->SetActive(false);
    Frame();
    EXPECT_FALSE(car->activeInHierarchy()) << "switched off, the cars are hidden";
    const engine::Vec3 at = car->WorldPosition();
    RunFor(1.0);
    // Compared exactly, without tolerance: a hidden car must not move at all.
    EXPECT_EQ(car->WorldPosition(), at) << "and go nowhere";
    group->SetActive(true);
    Frame();
    EXPECT_TRUE(car->activeInHierarchy());
    // The same four cars come back: hiding them must neither remove them nor make the system add
    // others.
    EXPECT_EQ(traffic->AliveCount(), 4);
}

TEST_F(TrafficSystemTest, AMissingOrBrokenRoadFileIsLoggedAndGivesNoTraffic) {
    // Without this, a message left by an earlier test could satisfy the check at the end.
    engine::Log::ClearHistory();
    // Roads is not called here, so no network is registered under this name and the system has to
    // fall back on a file that does not exist.
    TrafficSystem* traffic = Traffic("roads/NoSuchScene.roads.json", 5);
    RunFor(0.5);
    EXPECT_EQ(traffic->AliveCount(), 0);
    EXPECT_TRUE(engine::Log::ContainsSince("NoSuchScene.roads.json: cannot be read"));
}

} // namespace
