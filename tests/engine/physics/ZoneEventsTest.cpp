/*
 * Checks which objects hear of trigger overlaps, how often, and in what order. Recorders attached
 * to scene objects write lines such as "Zone:enter:Car" into one shared journal. Most checks come
 * from a table: each case runs its phases one after another in a single scene, and its line counts
 * are compared at the end. In these counts the first step of an overlap gives an enter and later
 * ones give a stay, so ten steps of overlap make 1 and 9. Two further tests look at the order of
 * lines and at a disabled listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

class ZoneScene : public PhysicsScene {
public:
    // Shared by all recorders, so the order of events across different receivers is kept. They
    // hold its address, so the scene must stay in place while it runs.
    std::vector<std::string> journal;

    EventRecorder* Listen(SceneObject* o) {
        EventRecorder* r = Recorder(o);
        r->journal = &journal;
        return r;
    }
    // Only whole lines match. A misspelt name counts as 0, so take care with lines that are
    // expected never to appear.
    int Count(const std::string& line) const { return int(std::count(journal.begin(), journal.end(), line)); }

    // A one-metre solid box body drifting without gravity.
    SceneObject* Car(const std::string& name, const Vec3& position, const Vec3& velocity = {}) {
        SceneObject* o = Crate(name, position, false);
        o->GetComponent<Rigidbody>()->SetVelocity(velocity);
        return o;
    }
};

// Both bounds are inclusive. A range is for stays, whose number depends on the exact step at which
// contact begins and ends.
struct Expect {
    std::string line; // "Receiver:kind:Other"
    int min;
    int max;
};
Expect Exactly(std::string line, int n) { return {std::move(line), n, n}; }

// Phases share one scene, so a later action can find by name what an earlier one made.
struct ZoneCase {
    std::string name;
    // Each phase runs its action, then that many frames.
    std::vector<std::pair<std::function<void(ZoneScene&)>, int>> phases;
    std::vector<Expect> expects;
};

// The car crosses x = 0 at 5 m/s; a 1 m car and a 2 m zone overlap for 0.6 s, about 30 steps.
constexpr int kCrossing = 100;

std::vector<ZoneCase> Cases() {
    return {
        {"BodyCrossesStaticTrigger",
         {{[](ZoneScene& s) {
               // The boxes overlap while the car's centre is between -1.5 and 1.5: 3 m at 0.1 m
               // per step is about 30 steps. One of them is the enter, and the bounds allow for
               // touching at the edges.
               s.Listen(s.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true));
               s.Listen(s.Car("Car", {-3, 0, 0}, {5, 0, 0}));
           },
           kCrossing}},
         {Exactly("Zone:enter:Car", 1), Exactly("Zone:exit:Car", 1), {"Zone:stay:Car", 26, 31},
          Exactly("Car:enter:Zone", 1), Exactly("Car:exit:Zone", 1), {"Car:stay:Zone", 26, 31}}},

        {"TriggerOnChildOfBodyReportsToChildAndBody",
         {{[](ZoneScene& s) {
               SceneObject* car = s.Car("Car", {-3, 0, 0}, {5, 0, 0});
               s.Listen(car);
               // The sensor rides 3 m above the car and alone meets the post. The car hears of it
               // because it holds the body, but the post is told of the sensor, whose collider it
               // met, and not of the car.
               SceneObject* sensor = s.Object("Sensor", {0, 3, 0}, car);
               sensor->AddComponent<SphereCollider>()->isTrigger = true;
               s.Listen(sensor);
               s.Listen(s.StaticBox("Post", {0, 3, 0}, {1, 1, 1}));
           },
           kCrossing}},
         {Exactly("Sensor:enter:Post", 1), Exactly("Sensor:exit:Post", 1), Exactly("Car:enter:Post", 1),
          Exactly("Car:exit:Post", 1), Exactly("Post:enter:Sensor", 1), Exactly("Post:exit:Sensor", 1),
          Exactly("Post:enter:Car", 0)}},

        {"TriggerOnBodysOwnObjectReportsOnce",
         {{[](ZoneScene& s) {
               SceneObject* car = s.Car("Car", {-4, 0, 0}, {5, 0, 0});
               // The trigger sits on the same object as the body, so the two roles of collider
               // owner and body owner must not give two enters.
               auto* reach = car->AddComponent<SphereCollider>();
               reach->radius = 2;
               reach->isTrigger = true;
               s.Listen(car);
               // The post's near face is at z = 1.7: inside the 2 m reach, but well clear of the
               // car's solid box, which ends at 0.5. That is why no impact is expected.
               s.Listen(s.StaticBox("Post", {0, 0, 2.2f}, {1, 1, 1}));
           },
           kCrossing}},
         {Exactly("Car:enter:Post", 1), Exactly("Car:exit:Post", 1), Exactly("Post:enter:Car", 1),
          Exactly("Car:impact:Post", 0)}},

        {"TwoStaticTriggersIgnoreEachOther",
         {{[](ZoneScene& s) {
               // The zones overlap, but neither has a body, and such a pair raises no events.
               s.Listen(s.StaticBox("ZoneA", {0, 0, 0}, {2, 2, 2}, true));
               s.Listen(s.StaticBox("ZoneB", {0.5f, 0, 0}, {2, 2, 2}, true));
           },
           10}},
         {Exactly("ZoneA:enter:ZoneB", 0), Exactly("ZoneB:enter:ZoneA", 0), Exactly("ZoneA:stay:ZoneB", 0)}},

        {"TriggerOnBodyMeetsStaticTrigger",
         {{[](ZoneScene& s) {
               s.Listen(s.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true));
               SceneObject* pickup = s.Object("Pickup", {0.5f, 0, 0});
               // Both sides are triggers here; the body on one of them is enough for events to
               // flow.
               s.Box(pickup, Vec3::One(), true);
               s.Body(pickup, 1, false);
               s.Listen(pickup);
           },
           10}},
         {Exactly("Zone:enter:Pickup", 1), Exactly("Zone:stay:Pickup", 9), Exactly("Pickup:enter:Zone", 1),
          Exactly("Pickup:stay:Zone", 9)}},

        {"DeactivationEndsOverlapSilently",
         {{[](ZoneScene& s) {
               s.Listen(s.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true));
               // Five steps give one enter and four stays. Switching the car off ends the overlap
               // without an exit, and switching it on again starts a new one with a second enter,
               // so the stays remain at 4.
               s.Listen(s.Car("Car", {0, 0, 0}));
           },
           5},
          {[](ZoneScene& s) { s.world.FindByName("Car")->SetActive(false); }, 5},
          {[](ZoneScene& s) { s.world.FindByName("Car", true)->SetActive(true); }, 1}},
         {Exactly("Zone:enter:Car", 2), Exactly("Zone:stay:Car", 4), Exactly("Zone:exit:Car", 0),
          Exactly("Car:enter:Zone", 2), Exactly("Car:exit:Zone", 0)}},

        {"DestructionEndsOverlapSilently",
         {{[](ZoneScene& s) {
               s.Listen(s.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true));
               // The stays stop at 4 as soon as Destroy is called, and no exit follows.
               s.Listen(s.Car("Car", {0, 0, 0}));
           },
           5},
          {[](ZoneScene& s) { s.world.Destroy(s.world.FindByName("Car")); }, 5}},
         {Exactly("Zone:enter:Car", 1), Exactly("Zone:stay:Car", 4), Exactly("Zone:exit:Car", 0),
          Exactly("Car:stay:Zone", 4), Exactly("Car:exit:Zone", 0)}},

        {"HandlerDestroyingTheOtherStopsItsEvents",
         {{[](ZoneScene& s) {
               EventRecorder* zone = s.Listen(s.StaticBox("Zone", {0, 0, 0}, {4, 2, 2}, true));
               // The zone is told first and destroys the car inside that call, so the car's own
               // enter must be dropped. The other car's pair is still delivered to the zone.
               zone->onEnter = [&s](Collider& other) { s.world.Destroy(other.Owner()); };
               s.Listen(s.Car("CarA", {-1, 0, 0}));
               s.Listen(s.Car("CarB", {1, 0, 0}));
           },
           5}},
         {Exactly("Zone:enter:CarA", 1), Exactly("Zone:enter:CarB", 1), Exactly("CarA:enter:Zone", 0),
          Exactly("CarB:enter:Zone", 0), Exactly("Zone:stay:CarA", 0), Exactly("Zone:exit:CarA", 0)}},

        {"HandlerDeactivatingTheOtherStopsItsEvents",
         {{[](ZoneScene& s) {
               EventRecorder* zone = s.Listen(s.StaticBox("Zone", {0, 0, 0}, {4, 2, 2}, true));
               // Same rule as for destruction, but the object lives on: being inactive is enough
               // to stop the rest of its events.
               zone->onEnter = [](Collider& other) { other.Owner()->SetActive(false); };
               s.Listen(s.Car("CarA", {-1, 0, 0}));
               s.Listen(s.Car("CarB", {1, 0, 0}));
           },
           5}},
         {Exactly("Zone:enter:CarA", 1), Exactly("Zone:enter:CarB", 1), Exactly("CarA:enter:Zone", 0),
          Exactly("Zone:stay:CarB", 0), Exactly("Zone:exit:CarB", 0)}},
    };
}

class ZoneEventsTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneEventsTest, CountsAndRecipients) {
    ZoneScene scene;
    for (const auto& [action, frames] : GetParam().phases) {
        action(scene);
        scene.Run(frames);
    }
    // Counted after all phases have run, so a number covers the whole case and not a single phase.
    for (const Expect& e : GetParam().expects) {
        const int n = scene.Count(e.line);
        EXPECT_TRUE(n >= e.min && n <= e.max) << e.line << " happened " << n << " times, expected " << e.min << ".." << e.max;
    }
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ZoneEventsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ZoneCase>& info) { return info.param.name; });

// Leaving one zone and entering the next in the same step reads in that order.
TEST(ZoneEventOrderTest, ExitComesBeforeEnter) {
    ZoneScene scene;
    // Made before "First", so the expected order cannot come from the order in which the zones
    // were created.
    scene.StaticBox("Second", {10, 0, 0}, {2, 2, 2}, true);
    scene.StaticBox("First", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject* car = scene.Car("Car", {0, 0, 0});
    scene.Listen(car);
    scene.Run(3);
    // The 10 m jump skips the gap between the zones, so one overlap ends and the other begins
    // within the next step.
    car->SetLocalPosition({10, 0, 0});
    scene.Run(1);
    // Three steps inside give an enter and two stays; the fourth gives the exit and then the new
    // enter.
    const std::vector<std::string> expected = {"Car:enter:First", "Car:stay:First", "Car:stay:First", "Car:exit:First",
                                               "Car:enter:Second"};
    EXPECT_EQ(scene.journal, expected);
}

// Hooks reach only behaviours that are live and have had their first frame.
TEST(ZoneEventOrderTest, DisabledBehaviourHearsNothing) {
    ZoneScene scene;
    scene.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject* car = scene.Car("Car", {0, 0, 0});
    EventRecorder* quiet = scene.Listen(car);
    // Switched off before the first Run, so this recorder never has a live frame.
    quiet->SetEnabled(false);
    EventRecorder* loud = scene.Listen(car);
    scene.Run(3);
    // Each recorder's own log is read here, since both sit on the same car and their journal lines
    // would look alike.
    EXPECT_TRUE(quiet->log.empty());
    EXPECT_EQ(loud->Count("enter"), 1);
}

} // namespace
} // namespace engine::test
