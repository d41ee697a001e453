/*
 * Runs the same busy scene twice and demands exactly the same result. RunPile builds a fresh world
 * each time, so nothing carries over between runs. Final poses are reduced to a hash of their raw
 * bits, and events are compared as an ordered list, so a change in callback order fails the test
 * too.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

struct Outcome {
    uint64_t poseHash = 0;
    std::vector<std::string> events;
};

// Works on the float's bits, with no tolerance: even 0 and -0 differ. The result depends on the
// order of the values, so poses must be mixed in a fixed order.
void Mix(uint64_t& h, float v) { h = (h ^ std::bit_cast<uint32_t>(v)) * 0x100000001b3ull; }

// A pile of crates, balls and capsules tumbling down a tilted ramp onto a terrain, past a zone.
Outcome RunPile() {
    PhysicsScene s;
    Outcome out;
    SceneObject* ground = s.Object("Terrain", {-20, -2, -20});
    auto* terrain = ground->AddComponent<TerrainCollider>();
    terrain->resolution = 9;
    terrain->size = {40, 4, 40};
    HeightBlock bumps(9, 9);
    // A fixed formula instead of random numbers, so both runs get the same ground. Values go from
    // 0 to 0.5; i = 1 gives 37 % 11 = 4, so 0.2, or 0.8 m at the terrain's height of 4.
    for (int i = 0; i < 81; ++i) bumps.values[size_t(i)] = float((i * 37) % 11) / 20.0f;
    terrain->SetHeights(0, 0, bumps);
    SceneObject* ramp = s.StaticBox("Ramp", {0, 3, 0}, {6, 0.5f, 10});
    ramp->SetLocalRotation(Quat::Euler(20, 0, 0));
    EventRecorder* zone = s.Recorder(s.StaticBox("Zone", {0, 0, -6}, {10, 4, 4}, true));
    zone->journal = &out.events;
    std::vector<SceneObject*> things;
    // The remainder picks both the column and the shape, and the 0.7 m steps in height make the
    // things arrive one after another.
    for (int i = 0; i < 18; ++i) {
        SceneObject* o = s.Object("Thing" + std::to_string(i), {float(i % 3) - 1.0f, 6.0f + float(i) * 0.7f, 2.0f});
        if (i % 3 == 0) s.Box(o, {0.6f, 0.4f, 0.8f});
        else if (i % 3 == 1) o->AddComponent<SphereCollider>()->radius = 0.3f;
        else o->AddComponent<CapsuleCollider>()->height = 1.2f;
        s.Body(o, 1.0f + float(i));
        s.Recorder(o)->journal = &out.events;
        things.push_back(o);
    }
    s.Run(250);
    for (SceneObject* o : things) {
        for (float v : {o->LocalPosition().x, o->LocalPosition().y, o->LocalPosition().z, o->LocalRotation().x,
                        o->LocalRotation().y, o->LocalRotation().z, o->LocalRotation().w})
            Mix(out.poseHash, v);
    }
    return out;
}

TEST(PhysicsDeterminismTest, SameSceneSameResult) {
    const Outcome first = RunPile();
    const Outcome second = RunPile();
    EXPECT_EQ(first.poseHash, second.poseHash);
    EXPECT_EQ(first.events, second.events);
    // Two runs in which nothing happened would also be equal.
    EXPECT_GT(first.events.size(), 20u) << "the pile should actually have collided and crossed the zone";
}

} // namespace
} // namespace engine::test
