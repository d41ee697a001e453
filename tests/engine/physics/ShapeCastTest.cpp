// Sphere and capsule sweeps and the capsule's penetration query: what a walking character and
// a camera that keeps out of walls ask of the scene.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

class ShapeCastTest : public testing::Test {
protected:
    ShapeCastTest() {
        // A wide ground box, as levels are made, and a wall whose face is at z = 5.
        s.StaticBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        s.StaticBox("Wall", {0, 2, 5.5f}, {4, 4, 1});
    }
    PhysicsScene s;
};

TEST_F(ShapeCastTest, SphereStopsAtTheWallFace) {
    auto hit = s.Physics().SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner()->Name(), "Wall");
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 5.0f, 0.01f);
    EXPECT_FALSE(s.Physics().SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 4.4f)) << "the wall lies beyond the reach";
}

// A capsule falling onto a ground box two hundred metres wide lands on its face, wherever on it.
TEST_F(ShapeCastTest, CapsuleLandsOnTheGroundFaceFarFromItsMiddle) {
    for (const Vec3& at : {Vec3{0, 0, 0}, Vec3{150, 0, -120}, Vec3{-199, 0, 30}}) {
        const Vec3 bottom = at + Vec3{0, 3.3f, 0}, top = at + Vec3{0, 4.5f, 0};
        auto hit = s.Physics().CapsuleCast(bottom, top, 0.3f, {0, -1, 0}, 10);
        ASSERT_TRUE(hit) << at.x;
        EXPECT_EQ(hit->collider->Owner()->Name(), "Ground");
        EXPECT_NEAR(hit->distance, 3.0f, 0.005f) << at.x;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f) << at.x;
    }
}

TEST_F(ShapeCastTest, TouchingStopsMovesIntoTheSurfaceButNotAwayFromIt) {
    // Resting on the ground: down is blocked at once, up is free.
    auto down = s.Physics().CapsuleCast({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f, {0, -1, 0}, 1);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 0.0f, 0.005f);
    EXPECT_FALSE(s.Physics().CapsuleCast({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f, {0, 1, 0}, 0.5f));
}

TEST_F(ShapeCastTest, PassesThroughTheIgnoredBodyAndTriggers) {
    SceneObject* self = s.Crate("Self", {0, 1, 2});
    s.StaticBox("Zone", {0, 1, 3}, {4, 4, 0.5f}, true);
    auto* body = self->GetComponent<Rigidbody>();
    s.Run(1);
    auto hit = s.Physics().SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner()->Name(), "Self");
    hit = s.Physics().SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, 20, kAllLayers, false, body);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner()->Name(), "Wall");
    hit = s.Physics().SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, 20, kAllLayers, true, body);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner()->Name(), "Zone");
    auto ray = s.Physics().Raycast({0, 1, 0}, {0, 0, 1}, 20, kAllLayers, false, body);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider->Owner()->Name(), "Wall");
}

TEST_F(ShapeCastTest, PenetrationsSayHowFarOutAndWhichWay) {
    // Sunk 0.3 m into the ground and 0.2 m into the wall's face.
    Penetration found[4];
    const size_t n = s.Physics().CapsulePenetrations({0, 0.2f, 4.7f}, {0, 1.4f, 4.7f}, 0.5f, found, 4);
    ASSERT_EQ(n, 2u);
    for (size_t i = 0; i < n; ++i) {
        if (found[i].collider->Owner()->Name() == "Ground") {
            EXPECT_NEAR(found[i].depth, 0.3f, 0.01f);
            EXPECT_NEAR(found[i].normal.y, 1.0f, 1e-3f);
        } else {
            EXPECT_EQ(found[i].collider->Owner()->Name(), "Wall");
            EXPECT_NEAR(found[i].depth, 0.2f, 0.01f);
            EXPECT_NEAR(found[i].normal.z, -1.0f, 1e-3f);
        }
    }
    EXPECT_EQ(s.Physics().CapsulePenetrations({0, 2, 0}, {0, 3, 0}, 0.3f, found, 4), 0u);
}

} // namespace
} // namespace engine::test
