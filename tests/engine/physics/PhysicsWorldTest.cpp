/*
 * Tests how a world gains, loses and regains its simulation. A physics component installs one on
 * demand, and components left over from a removed simulation must survive further frames and their
 * own destruction.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

TEST(PhysicsWorldTest, InstalledByTheFirstComponentThatNeedsIt) {
    World world;
    EXPECT_EQ(world.Physics(), nullptr);
    world.CreateObject("Crate")->AddComponent<BoxCollider>();
    auto* physics = dynamic_cast<PhysicsWorld*>(world.Physics());
    ASSERT_NE(physics, nullptr);
    // The call without a world finds the same instance.
    EXPECT_EQ(&PhysicsWorld::Get(), physics);
    EXPECT_EQ(physics->ColliderCount(), 1u);
}

// Components that outlive their simulation forget it; a new one takes what joins afterwards.
TEST(PhysicsWorldTest, ReplacedWhileBodiesLive) {
    PhysicsScene s;
    s.Ground();
    SceneObject* crate = s.Crate("Crate", {0, 2, 0});
    s.Object("Wing", {0, 0, 1}, crate)->AddComponent<SphereCollider>();
    s.Run(5);
    s.world.SetPhysics(nullptr);
    EXPECT_FALSE(crate->GetComponent<Rigidbody>()->InSimulation());
    // Frames run and the crate, with its child collider, is destroyed while there is no simulation
    // to leave.
    s.Run(5);
    s.world.Destroy(crate);
    s.Run(1);
    SceneObject* late = s.Crate("Late", {0, 2, 0});
    s.Run(5);
    // Only Late counts: the new simulation starts without the old bodies.
    EXPECT_EQ(s.Physics().BodyCount(), 1u);
    EXPECT_LT(late->LocalPosition().y, 2.0f);
}

} // namespace
} // namespace engine::test
