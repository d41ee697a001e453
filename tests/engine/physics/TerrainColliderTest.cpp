/*
 * Writes blocks of heights into a terrain and checks that reading back, sampling, rays, closest
 * points and resting crates agree on the same surface. Heights are stored as fractions of size.y,
 * so 0.2 on this 10 m terrain is 2 m above its base. The fixture starts flat at zero; tests shape
 * it through SetHeights and look at the result through the collider or the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

// 17 x 17 samples over 32 m x 32 m (2 m cells), heights up to 10 m, corner at (-16, 0, -16).
class TerrainColliderTest : public testing::Test {
protected:
    // 17 samples span 16 cells, hence 32 / 16 = 2 m each. The corner offset puts sample (8, 8) at
    // the world origin.
    TerrainColliderTest() {
        object = s.Object("Terrain", {-16, 0, -16});
        terrain = object->AddComponent<TerrainCollider>();
        terrain->resolution = 17;
        terrain->size = {32, 10, 32};
    }
    // The waves keep heights between 0.1 and 0.5, so clamping alters none. Sample (0, 0) is
    // exactly 0.3, which the corner checks rely on. A failed ASSERT here leaves only this helper,
    // not the test calling it.
    void Bumpy() {
        HeightBlock block(17, 17);
        for (int z = 0; z < 17; ++z)
            for (int x = 0; x < 17; ++x) block.At(x, z) = 0.3f + 0.2f * std::sin(float(x) * 0.9f) * std::cos(float(z) * 0.7f);
        ASSERT_TRUE(terrain->SetHeights(0, 0, block));
    }
    PhysicsScene s;
    SceneObject* object;
    TerrainCollider* terrain;
};

TEST_F(TerrainColliderTest, BlocksWriteAndReadBack) {
    HeightBlock block(3, 2);
    block.values = {0.1f, 0.2f, 0.3f, 0.4f, 2.0f, -1.0f};
    ASSERT_TRUE(terrain->SetHeights(5, 7, block));
    // Reads one column wider on both sides and one row further than was written, so a misplaced or
    // overlong write would show in the zeros.
    HeightBlock read = terrain->GetHeights(4, 7, 5, 3);
    ASSERT_EQ(read.values.size(), 15u);
    const std::vector<float> expected = {0, 0.1f, 0.2f, 0.3f, 0, 0, 0.4f, 1.0f, 0.0f, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(read.values, expected) << "rows along +Z, clamped to 0..1, untouched samples 0";
}

TEST_F(TerrainColliderTest, BlocksOffTheGridAreRefused) {
    HeightBlock block(4, 4, 0.5f);
    // Columns 14 to 17 are asked for, but the last one is 16; the whole block is refused, not cut
    // to fit.
    EXPECT_FALSE(terrain->SetHeights(14, 0, block));
    EXPECT_FALSE(terrain->SetHeights(-1, 0, block));
    HeightBlock wrongCount(2, 2);
    wrongCount.values.pop_back();
    EXPECT_FALSE(terrain->SetHeights(0, 0, wrongCount));
    EXPECT_EQ(terrain->GetHeights(0, 0, 17, 17).values, std::vector<float>(17 * 17, 0.0f)) << "nothing was written";
    // Reading follows the same rule: 10 + 8 is over 17, so the result is empty.
    EXPECT_TRUE(terrain->GetHeights(10, 10, 8, 1).values.empty());
}

// Heights read from the samples agree with the collision surface, on both triangles of a cell.
TEST_F(TerrainColliderTest, SampleHeightMatchesTheSurfaceRaysHit) {
    Bumpy();
    // The first two points lie in the same corner cell, one in each of its triangles.
    for (const Vec3& p : {Vec3{-15.3f, 0, -14.1f}, Vec3{-14.6f, 0, -15.5f}, Vec3{0.7f, 0, 1.9f}, Vec3{1.9f, 0, 0.3f},
                          Vec3{9.99f, 0, -3.01f}, Vec3{15.5f, 0, 15.5f}}) {
        auto hit = s.Physics().Raycast({p.x, 50, p.z}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, terrain);
        EXPECT_NEAR(terrain->SampleHeight(p), hit->point.y, 2e-3f) << p.x << ", " << p.z;
    }
    EXPECT_NEAR(terrain->SampleHeight({-16, 0, -16}), 3.0f, 1e-4f) << "a corner sample: 0.3 of 10 m";
    EXPECT_NEAR(terrain->SampleHeight({-100, 0, -16}), 3.0f, 1e-4f) << "beyond the edge reads the edge";
}

TEST_F(TerrainColliderTest, ClosestPointFromAboveAndInside) {
    Bumpy();
    const Vec3 above{0.5f, 20, 0.5f};
    const Vec3 closest = terrain->ClosestPoint(above);
    // The point straight below is one candidate, so the closest one can be no farther away than
    // that.
    EXPECT_LE((closest - above).Length(), 20 - terrain->SampleHeight(above) + 1e-3f);
    EXPECT_NEAR(closest.y, terrain->SampleHeight(closest), 1e-3f) << "it lies on the surface";
    const Vec3 below{0.5f, -1, 0.5f};
    // The ground counts as solid below its surface, so a buried point is its own closest point.
    EXPECT_EQ(terrain->ClosestPoint(below), below);
}

TEST_F(TerrainColliderTest, BodyRestsOnEditedGround) {
    ASSERT_TRUE(terrain->SetHeights(0, 0, HeightBlock(17, 17, 0.2f))); // level ground at 2 m
    SceneObject* crate = s.Crate("Crate", {0, 3, 0});
    s.Run(150);
    EXPECT_NEAR(crate->LocalPosition().y, 2.5f, 0.02f);
    // Without a sleeping crate here, the drop below would not prove that an edit wakes it.
    ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());

    // Dig an 8 m square pit 1 m deep under the sleeping crate: it wakes and drops in.
    ASSERT_TRUE(terrain->SetHeights(6, 6, HeightBlock(5, 5, 0.1f)));
    // Samples 6 to 10 lie at -4 to 4 m, and the floor is at 1 m, so the crate's centre comes to
    // rest at 1.5.
    s.Run(150);
    EXPECT_NEAR(crate->LocalPosition().y, 1.5f, 0.02f);
    EXPECT_NEAR(crate->LocalPosition().x, 0.0f, 0.02f);

    // Raise the pit floor by 30 cm: the ground lifts it back out.
    ASSERT_TRUE(terrain->SetHeights(6, 6, HeightBlock(5, 5, 0.13f)));
    s.Run(150);
    EXPECT_NEAR(crate->LocalPosition().y, 1.8f, 0.02f);
    EXPECT_NEAR(s.Physics().Raycast({3, 10, 3}, {0, -1, 0})->point.y, 1.3f, 1e-3f);
}

TEST_F(TerrainColliderTest, ResolutionChangeRebuildsFlat) {
    terrain->SetHeights(0, 0, HeightBlock(17, 17, 0.5f));
    s.Run(1);
    EXPECT_NEAR(s.Physics().Raycast({0, 50, 0}, {0, -1, 0})->point.y, 5.0f, 1e-3f);
    terrain->resolution = 9;
    s.Run(1);
    // The old 5 m heights are dropped, not resampled to the new grid.
    EXPECT_NEAR(s.Physics().Raycast({0, 50, 0}, {0, -1, 0})->point.y, 0.0f, 1e-3f);
    EXPECT_EQ(terrain->GetHeights(0, 0, 9, 9).values.size(), 81u);
}

} // namespace
} // namespace engine::test
