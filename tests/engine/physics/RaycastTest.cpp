/*
 * Tests raycasts and overlap queries against a fixed row of boxes, and against bodies with child
 * colliders. The fixture builds the row once per test, and each test then varies the query's
 * reach, layers and trigger flag, or changes the scene first. Most queries run without a frame in
 * between, so they also show which changes are seen at once and which need a step or a sync. A
 * last test sweeps rays over a very large ground box.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

// Along +Z from the origin: a trigger at 2 m, a wall on layer 3 at 5 m, a wall on layer 0 at
// 10 m. Each is 1 m thick.
class RaycastTest : public testing::Test {
protected:
    RaycastTest() {
        // Positions are centres: 2.5 with a thickness of 1 puts the front face at z = 2. The other
        // two follow the same rule.
        trigger = s.StaticBox("Trigger", {0, 0, 2.5f}, {4, 4, 1}, true);
        near = s.StaticBox("Near", {0, 0, 5.5f}, {4, 4, 1});
        near->SetLayer(3);
        far = s.StaticBox("Far", {0, 0, 10.5f}, {4, 4, 1});
    }
    PhysicsScene s;
    SceneObject* trigger;
    SceneObject* near;
    SceneObject* far;
};

struct RayCase {
    const char* name;
    float maxDistance;
    uint32_t layerMask;
    bool hitTriggers;
    const char* expected; // null: nothing
    float distance;
};

class RaycastCaseTest : public RaycastTest, public testing::WithParamInterface<RayCase> {};

// The direction has length 3 on purpose. Distances must still come out in metres, so the near wall
// is at 5 and not at 5 / 3.
TEST_P(RaycastCaseTest, FirstAcceptedHit) {
    const RayCase& c = GetParam();
    auto hit = s.Physics().Raycast({0, 0, 0}, {0, 0, 3}, c.maxDistance, c.layerMask, c.hitTriggers);
    if (!c.expected) {
        // The message is evaluated only when the check fails, and then there is a hit to read.
        EXPECT_FALSE(hit) << hit->collider->Owner()->Name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner()->Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f) << "the normal faces the ray";
    // The walls are static and have no body to report.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCaseTest,
    testing::Values(RayCase{"SkipsTriggersByDefault", 100, kAllLayers, false, "Near", 5},
                    RayCase{"HitsTriggersWhenAsked", 100, kAllLayers, true, "Trigger", 2},
                    RayCase{"LayerMaskSkipsNearWall", 100, LayerBit(0), false, "Far", 10},
                    RayCase{"LayerMaskOnlyNearWall", 100, LayerBit(3), false, "Near", 5},
                    RayCase{"EmptyMaskHitsNothing", 100, 0, true, nullptr, 0},
                    RayCase{"StopsAtMaxDistance", 4.9f, kAllLayers, false, nullptr, 0},
                    RayCase{"ReachesExactlyToTheWall", 5.01f, kAllLayers, false, "Near", 5}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

// A direction of zero length, then a reach of zero and a negative one. With the default reach, the
// last two rays would hit the near wall.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    EXPECT_FALSE(s.Physics().Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(s.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_FALSE(s.Physics().Raycast({0, 0, 0}, {0, 0, 1}, -5));
}

TEST_F(RaycastTest, InactiveOrMovedCollidersAreNotHitWhereTheyWere) {
    near->SetActive(false);
    // Switching an object off takes effect without a step. The trigger in front is skipped by
    // default, so the far wall is next.
    EXPECT_EQ(s.Physics().Raycast({0, 0, 0}, {0, 0, 1})->collider->Owner(), far);
    near->SetActive(true);
    near->SetLocalPosition({20, 0, 5.5f});
    s.Run(1); // a moved static collider follows at the next step
    EXPECT_EQ(s.Physics().Raycast({0, 0, 0}, {0, 0, 1})->collider->Owner(), far);
    EXPECT_EQ(s.Physics().Raycast({20, 0, 0}, {0, 0, 1})->collider->Owner(), near);
}

TEST_F(RaycastTest, ResizedColliderIsSeenAfterSync) {
    far->GetComponent<BoxCollider>()->size = {4, 4, 5};
    // Brings the changed size into the queries without advancing time. The wall grows about its
    // centre at 10.5, so its front moves from 10 to 8.
    s.Physics().SyncTransforms();
    EXPECT_NEAR(s.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(0))->distance, 8.0f, 1e-3f) << "the wall now spans 8..13 m";
}

// Inside a body's compound the ray names the child it hit, with that child's layer.
TEST_F(RaycastTest, PicksTheHitChildOfABody) {
    SceneObject* car = s.Object("Car", {0, 10, 0});
    s.Box(car, {2, 1, 2});
    s.Body(car, 1000, false);
    SceneObject* roof = s.Object("Roof", {0, 2, 0}, car);
    roof->SetLayer(5);
    s.Box(roof, {2, 0.5f, 2});
    // The roof's top is at 12 + 0.25 and the car's at 10 + 0.5, so from above the roof comes
    // first. It has no Rigidbody of its own and reports the car's.
    auto top = s.Physics().Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider->Owner(), roof);
    EXPECT_EQ(top->rigidbody, car->GetComponent<Rigidbody>());
    // Masking out the roof's layer must drop that one child and not the whole body, so the ray
    // goes on to the car's box.
    auto underRoof = s.Physics().Raycast({0, 20, 0}, {0, -1, 0}, 100, ~LayerBit(5));
    ASSERT_TRUE(underRoof);
    EXPECT_EQ(underRoof->collider->Owner(), car);
    EXPECT_NEAR(underRoof->point.y, 10.5f, 1e-3f);
}

class OverlapTest : public RaycastTest {
protected:
    // Keeps the order of the results, so the comparisons below check the order as well as the
    // content.
    std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->Owner()->Name());
        return names;
    }
};

TEST_F(OverlapTest, BoxFindsByLayerAndTriggerFlag) {
    PhysicsWorld& p = s.Physics();
    using V = std::vector<std::string>;
    // The second argument holds half sizes: 6 ± 5 covers z from 1 to 11 and reaches all three
    // boxes.
    EXPECT_EQ(Names(p.OverlapBox({0, 0, 6}, {1, 1, 5})), (V{"Near", "Far"}));
    EXPECT_EQ(Names(p.OverlapBox({0, 0, 6}, {1, 1, 5}, Quat::Identity(), kAllLayers, true)), (V{"Trigger", "Near", "Far"}));
    EXPECT_EQ(Names(p.OverlapBox({0, 0, 6}, {1, 1, 5}, Quat::Identity(), LayerBit(3))), (V{"Near"}));
    // Covers z from 6.6 to 8.4, while the near wall ends at 6 and the far one starts at 10.
    EXPECT_EQ(Names(p.OverlapBox({0, 0, 7.5f}, {1, 1, 0.9f})), V{}) << "the gap between the walls";
    // Turned a quarter about Y, the long box lies across the gap instead of along it.
    EXPECT_EQ(Names(p.OverlapBox({0, 0, 7.5f}, {1, 1, 4}, Quat::Euler(0, 90, 0))), V{});
    EXPECT_EQ(Names(p.OverlapSphere({0, 0, 4.8f}, 0.75f)), (V{"Near"}));
}

TEST_F(OverlapTest, FindsBodiesAndTheirChildren) {
    SceneObject* car = s.Crate("Car", {0, 10, 0}, false);
    SceneObject* wheel = s.Object("Wheel", {1, -0.5f, 0}, car);
    wheel->AddComponent<SphereCollider>()->radius = 0.3f;
    // The wheel is at (1, 9.5, 0) in the world. The sphere starts at x = 1.0, inside the wheel but
    // clear of the car's box, which ends at 0.5.
    EXPECT_EQ(Names(s.Physics().OverlapSphere({1.2f, 9.5f, 0}, 0.2f)), std::vector<std::string>{"Wheel"});
    EXPECT_EQ(Names(s.Physics().OverlapBox({0, 10, 0}, {2, 2, 2})), (std::vector<std::string>{"Car", "Wheel"}));
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// A wheel's ray onto a big ground box must hit it everywhere, right up to its edges: a miss
// drops the car's suspension for a step and bounces the car.
TEST(RaycastLargeGround, RaysDownOntoAVeryLargeBoxAlwaysHit) {
    PhysicsScene s;
    s.StaticBox("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
    int misses = 0;
    for (float x = -995; x <= 995; x += 7.3f) {
        // The first and last values lie 1 and 2 m from the edges at ±1000.
        for (float z : {-999.0f, -640.5f, -12.0f, 0.0f, 333.3f, 998.0f}) {
            auto hit = s.Physics().Raycast({x, 0.6f, z}, {0, -1, 0}, 1.0f);
            // A hit at the wrong distance counts as a miss too. Counting gives one failure with a
            // total instead of one for each of some 1600 rays.
            if (!hit || std::abs(hit->distance - 0.6f) > 0.01f) ++misses;
        }
    }
    EXPECT_EQ(misses, 0);
}

} // namespace
} // namespace engine::test
