// Pedestrians, tapped props, random ambient sounds, the stick figure and the path container.
#include "ai/MyCarPath.h"
#include "ai/OneshotSoundRandomizer.h"
#include "ai/PedestrianController.h"
#include "ai/StickManController.h"
#include "ai/TiklaPatlat.h"
#include "ai/TrafikCarpisma.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "tests/driving/DrivingTestKit.h"

#include <set>

namespace {

using engine::SceneObject;
using engine::Vec3;

class AmbientLife : public DrivingWorld {
protected:
    // A pedestrian at the first of `points`, walking them at `speed`.
    PedestrianController* Pedestrian(const std::vector<Vec3>& points, float speed) {
        // The points become children of one block in list order, and that order is the route. The
        // block has no parent, so local positions serve as world positions.
        SceneObject* block = world.CreateObject("Block");
        for (size_t i = 0; i < points.size(); ++i)
            world.CreateObject("P" + std::to_string(i), block)->SetLocalPosition(points[i]);
        // The figure is put together outside the world and added last, so the route and speed are
        // in place before its first frame. Moving the unique_ptr hands over ownership without
        // moving the object, so walk and hit stay valid.
        auto figure = std::make_unique<SceneObject>("Walker");
        figure->SetLocalPosition(points[0]);
        auto* walk = figure->AddComponent<PedestrianController>();
        walk->m_blok = block;
        walk->speed = speed;
        auto* hit = figure->AddComponent<TrafikCarpisma>();
        figure->AddComponent<engine::AudioSource>();
        hit->obje = world.AddToWorld(std::move(figure));
        return walk;
    }
};

TEST_F(AmbientLife, APedestrianWalksHisPointsInALoopStepByStep) {
    PedestrianController* walk = Pedestrian({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, 5);
    std::vector<int> visited;
    // 420 frames at 60 a second are 7 seconds, or up to 35 m at speed 5. A lap is 3 + 4 + 5 = 12
    // m, and the seventh change of node falls at 24 m, which leaves room for frames lost at the
    // corners.
    for (int frame = 0; frame < 420; ++frame) {
        // Node and position are both read before the frame, so a change of node can be compared
        // with the place he stood when it happened.
        const int before = walk->currentNode;
        const Vec3 at = walk->Owner()->WorldPosition();
        Frame();
        if (walk->currentNode != before) {
            visited.push_back(walk->currentNode);
            // He moves on only from where he stood on the point.
            EXPECT_EQ(at, walk->Intersections[size_t(before)]->WorldPosition()) << "frame " << frame;
        }
        // At speed 5 a frame covers at most 5/60, about 0.083 m. A larger step would mean he
        // jumped to a point; the small addition allows for float rounding.
        EXPECT_LE(Distance(walk->Owner()->WorldPosition(), at), 5.0f / 60 + 1e-4f);
    }
    ASSERT_GE(visited.size(), 7u);
    // He starts on point 0, so his first move is to 1; after the last point comes 0 again.
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 7), (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_NEAR(walk->Owner()->Up().y, 1.0f, 1e-4f) << "he stays upright";
}

TEST_F(AmbientLife, APedestrianHitByThePlayerOrTrafficStopsForGood) {
    struct Case {
        // The log text is checked only for cases that stop him, so the others leave it empty.
        const char* tag;
        const char* log;
        bool stops;
    };
    for (const Case& c : {Case{"Player", "Oyuncu arabası vurdu", true}, Case{"Trafik Arabalar", "Trafikte araba çarpıştı", true},
                          Case{"AiCar", "", false}, Case{"Untagged", "", false}}) {
        SCOPED_TRACE(c.tag);
        // Without this, a line logged by an earlier case could satisfy this one.
        engine::Log::ClearHistory();
        // The far point is 20 m off, ten seconds at speed 2. The case lasts under 1.2 seconds, so
        // he cannot stand still merely because he has arrived.
        PedestrianController* walk = Pedestrian({{0, 0, 0}, {20, 0, 0}}, 2);
        RunFor(10.0 / 60);
        SceneObject* car = world.CreateObject("Car");
        car->SetTag(c.tag);
        // The impact is handed straight to the handler with only the other object filled in, so
        // the car's tag alone decides the outcome.
        walk->Owner()->GetComponent<TrafikCarpisma>()->OnImpact(engine::Impact{nullptr, car, {}, {}, {}});
        const Vec3 at = walk->Owner()->WorldPosition();
        RunFor(1.0);
        EXPECT_EQ(walk->enabled(), !c.stops);
        // Works in both directions: a stopped walker must be exactly where he was, and one who was
        // not stopped must have moved on.
        EXPECT_EQ(walk->Owner()->WorldPosition() == at, c.stops);
        if (c.stops) {
            EXPECT_TRUE(engine::Log::ContainsSince(c.log));
        }
        world.Destroy(walk->Owner());
        world.Destroy(car);
        Frame();
    }
}

TEST_F(AmbientLife, EveryClipOfTheRandomizerGetsPlayedAndTheWaitsStayInRange) {
    SceneObject* o = world.CreateObject("Ambience");
    o->AddComponent<engine::AudioSource>();
    auto* sounds = o->AddComponent<OneshotSoundRandomizer>();
    // A fixed seed makes the picks the same on each run, so the 200 draws below cannot fail by
    // chance.
    sounds->seed = 7;
    sounds->Clips = {"crowd", "horn", "beep"};
    std::set<size_t> picked;
    for (int i = 0; i < 200; ++i) picked.insert(sounds->PickClip());
    EXPECT_EQ(picked, (std::set<size_t>{0, 1, 2})) << "the last clip is played too";
    sounds->Clips = {"crowd"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sounds->PickClip(), 0u);
    sounds->MinWaitDuration = 2;
    sounds->MaxWaitDuration = 3;
    for (int i = 0; i < 100; ++i) {
        const float wait = sounds->GetRandomStepDuration();
        EXPECT_GE(wait, 2.0f);
        EXPECT_LE(wait, 3.0f);
    }
    // The first frame starts the component, and starting it must schedule the first sound.
    Frame();
    EXPECT_TRUE(sounds->IsCallLaterPending("PlaySound"));
    // An empty clip name: logged, and no more sounds.
    sounds->Clips = {""};
    // Removes the call found pending above; otherwise the last check could not tell it from one
    // newly scheduled by PlaySound.
    sounds->CancelCallLater("PlaySound");
    sounds->PlaySound();
    EXPECT_TRUE(engine::Log::ContainsSince("Sound Randomizer: Could not find any valid clip!"));
    EXPECT_FALSE(sounds->IsCallLaterPending("PlaySound"));

    // With no AudioSource on the object, the component logs the problem at its start and schedules
    // nothing.
    SceneObject* silent = world.CreateObject("Silent");
    auto* lost = silent->AddComponent<OneshotSoundRandomizer>();
    Frame();
    EXPECT_TRUE(engine::Log::ContainsSince("Could Not Find Audio source for sound randomizer!"));
    EXPECT_FALSE(lost->IsCallLaterPending("PlaySound"));
}

TEST_F(AmbientLife, TheStickFigureWalksTurnsAndReportsItsSpeed) {
    struct Case {
        std::vector<std::string> keys;
        float speed; // reported, and the ground speed along its facing
        float turnDegrees;
    };
    // Right shift divides the speed by three in both directions, and up wins when up and down are
    // held together. Turning alone gives no speed.
    const std::vector<Case> cases = {
        {{}, 0, 0}, {{"up"}, 10, 0}, {{"down"}, -10, 0}, {{"up", "right shift"}, 10.0f / 3, 0},
        {{"down", "right shift"}, -10.0f / 3, 0}, {{"left"}, 0, -6}, {{"right", "up"}, 10, 6},
        {{"up", "down"}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        auto figure = std::make_unique<SceneObject>("StickMan");
        auto* body = figure->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* stick = figure->AddComponent<StickManController>();
        stick->Physic = body;
        SceneObject* man = world.AddToWorld(std::move(figure));
        Frame();
        // Gravity is off, so the -2 can change only if the controller overwrites the vertical
        // speed while it sets the horizontal one.
        body->SetVelocity({0, -2, 0});
        for (const std::string& key : c.keys) world.input().QueueKey(key, true);
        // Just one frame runs with the keys down, so the 6 degrees in the table are the turn of a
        // single frame.
        Frame();
        EXPECT_NEAR(stick->reportedSpeed, c.speed, 1e-4f);
        const Vec3 velocity = body->Velocity();
        EXPECT_NEAR(velocity.y, -2, 1e-3f) << "the fall is the physics' own";
        // Projecting on the facing gives a signed speed: walking backwards reads -10, and a walk
        // during a turn is measured along the new direction.
        EXPECT_NEAR(engine::Dot(velocity, man->Forward().Horizontal().Normalized()), c.speed, 1e-3f);
        const float yaw = man->WorldRotation().ToEuler().y;
        // Angles above 180 are brought to the negative side: a left turn that reads 354 becomes
        // 354 - 360 = -6.
        EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, c.turnDegrees, 0.05f);
        // Keys stay down until released, so they would otherwise steer the next case's figure as
        // well.
        for (const std::string& key : c.keys) world.input().QueueKey(key, false);
        world.Destroy(man);
        Frame();
    }
}

TEST_F(AmbientLife, ATappedPropFallsWithASound) {
    auto prop = std::make_unique<SceneObject>("Prop");
    auto* body = prop->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces; the tap has to clear the flag before the prop can
    // fall.
    body->isKinematic = true;
    prop->AddComponent<engine::AudioSource>();
    auto* tap = prop->AddComponent<TiklaPatlat>();
    tap->rb = body;
    world.AddToWorld(std::move(prop));
    Frame();
    engine::Log::ClearHistory();
    tap->OnPointerDown({});
    EXPECT_TRUE(engine::Log::ContainsSince("Tıkladı"));
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(AmbientLife, APathListsWhatLiesBelowItInHierarchyOrder) {
    SceneObject* path = world.CreateObject("Path");
    // The path is switched on only once its children and component exist, so the list made on
    // activation can hold them all.
    path->SetActive(false);
    SceneObject* a = world.CreateObject("A", path);
    SceneObject* a1 = world.CreateObject("A1", a);
    SceneObject* b = world.CreateObject("B", path);
    auto* nodes = path->AddComponent<MyCarPath>();
    path->SetActive(true);
    // Three, because the path leaves itself out. A1 stands between A and B: each child is followed
    // by its own children before the next sibling.
    ASSERT_EQ(nodes->nodes.size(), 3u);
    EXPECT_EQ(nodes->nodes[0].Get(), a);
    EXPECT_EQ(nodes->nodes[1].Get(), a1);
    EXPECT_EQ(nodes->nodes[2].Get(), b);
}

} // namespace
