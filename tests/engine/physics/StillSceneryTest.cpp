#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/engine/physics/PhysicsTestScene.h"

// Scenery that has stood still long enough stops being looked at every step. These check that
// whatever later moves or reshapes it still reaches the simulation.
namespace engine::test {
namespace {

constexpr int kLongStill = 100; // frames: well past the point where still scenery sleeps

// A 4 m wall 10 m ahead along +Z, standing under a parent, long enough to sleep, in a town of
// still boxes far off (so the slow sweep of the sleepers does not come by in any one step).
class StillSceneryTest : public testing::Test {
protected:
    StillSceneryTest() {
        for (int i = 0; i < 256; ++i) s.StaticBox("House", {500.0f + 3 * float(i), 0, 500}, {2, 2, 2});
        parent = s.Object("Block", {0, 0, 0});
        wall = s.Object("Wall", {0, 0, 10.5f}, parent);
        box = s.Box(wall, {4, 4, 1});
        s.Run(kLongStill);
    }
    float DistanceAhead(const Vec3& from) {
        auto hit = s.Physics().Raycast(from, {0, 0, 1});
        return hit ? hit->distance : -1.0f;
    }
    PhysicsScene s;
    SceneObject* parent;
    SceneObject* wall;
    BoxCollider* box;
};

struct MoveCase {
    const char* name;
    std::function<void(PhysicsScene&, SceneObject* parent, SceneObject* wall)> move;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class StillSceneryMoveTest : public StillSceneryTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(StillSceneryMoveTest, AMoveIsSeenAtTheNextStep) {
    GetParam().move(s, parent, wall);
    s.Run(1);
    EXPECT_EQ(DistanceAhead({0, 0, 0}), -1.0f) << "nothing is left where the wall stood";
    EXPECT_NEAR(DistanceAhead({20, 0, 0}), 10.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StillSceneryMoveTest,
    testing::Values(MoveCase{"OwnPosition", [](auto&, SceneObject*, SceneObject* w) { w->SetLocalPosition({20, 0, 10.5f}); }},
                    MoveCase{"ParentPosition", [](auto&, SceneObject* p, SceneObject*) { p->SetLocalPosition({20, 0, 0}); }},
                    MoveCase{"NewParent",
                             [](PhysicsScene& scene, SceneObject*, SceneObject* w) {
                                 SceneObject* other = scene.Object("Other", {20, 0, 0});
                                 w->SetParent(other, false);
                             }},
                    MoveCase{"ParentTurned",
                             [](auto&, SceneObject* p, SceneObject*) {
                                 // Half a turn takes the wall 10.5 m behind the parent.
                                 p->SetLocalRotation(Quat::AxisAngle({0, 1, 0}, 180));
                                 p->SetLocalPosition({20, 0, 21});
                             }}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(StillSceneryTest, AResizeIsSeenAfterASyncOrWithinASecond) {
    box->size = {4, 4, 5};
    s.Physics().SyncTransforms();
    EXPECT_NEAR(DistanceAhead({0, 0, 0}), 8.0f, 1e-3f) << "a sync looks at every collider";

    box->size = {4, 4, 9};
    s.Run(64);
    EXPECT_NEAR(DistanceAhead({0, 0, 0}), 6.0f, 1e-3f) << "the sweep of the sleepers found it";

    box->isTrigger = true;
    s.Run(64);
    EXPECT_EQ(DistanceAhead({0, 0, 0}), -1.0f) << "a trigger is no wall to a plain ray";
}

TEST_F(StillSceneryTest, AColliderThatLeavesKeepsItsNeighboursWatched) {
    auto* post = wall->AddComponent<SphereCollider>();
    post->radius = 0.5f;
    post->center = {0, 3, 0}; // above the ray's line
    s.Run(kLongStill);
    s.world.Destroy(box);
    s.Run(1);
    EXPECT_EQ(DistanceAhead({0, 3, 0}), 10.0f) << "the sphere's near side, 10.5 - 0.5";
    wall->SetLocalPosition({20, 0, 10.5f});
    s.Run(1);
    EXPECT_NEAR(DistanceAhead({20, 3, 0}), 10.0f, 1e-3f) << "the one left still follows its object";
}

TEST_F(StillSceneryTest, AReplacedSimulationLeavesNoWatcherBehind) {
    s.world.SetPhysics(std::make_unique<PhysicsWorld>());
    // The old simulation is gone: moving its scenery must not call into it (the sanitizers'
    // build catches a call through a dangling watcher).
    EXPECT_EQ(wall->GetTransformWatcher(), nullptr);
    wall->SetLocalPosition({20, 0, 10.5f});
    parent->SetLocalPosition({1, 0, 0});
}

} // namespace
} // namespace engine::test
