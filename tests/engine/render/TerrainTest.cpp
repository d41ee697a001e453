// The terrain draws its collider's heights and is where they are edited: after any write the
// drawn ground is the ground bodies stand on.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

// 9 x 9 samples over 16 m x 16 m (2 m cells), heights up to 10 m, corner at (-8, 1, -8).
class TerrainTest : public testing::Test {
protected:
    TerrainTest() {
        object = s.Object("Ground", {-8, 1, -8});
        collider = object->AddComponent<TerrainCollider>();
        collider->resolution = 9;
        collider->size = {16, 10, 16};
        terrain = object->AddComponent<Terrain>();
    }
    // Every drawn vertex lies on the collision surface.
    void ExpectDrawnOnTheGround() {
        const Mesh& mesh = *terrain->DrawnMesh();
        ASSERT_EQ(mesh.VertexCount(), 81u);
        for (const Vec3& v : mesh.Positions()) {
            const Vec3 world = object->TransformPoint(v);
            ASSERT_NEAR(world.y, collider->SampleHeight(world), 1e-4f) << v.x << ", " << v.z;
        }
    }
    PhysicsScene s;
    SceneObject* object;
    TerrainCollider* collider;
    Terrain* terrain;
};

TEST_F(TerrainTest, ABlockWrittenThroughTheTerrainIsDrawnAtOnce) {
    HeightBlock bump(2, 3, 0.5f);
    ASSERT_TRUE(terrain->SetHeights(3, 4, bump));
    EXPECT_EQ(collider->GetHeights(3, 4, 2, 3).values, bump.values);
    ExpectDrawnOnTheGround();
    const Mesh& mesh = *terrain->DrawnMesh();
    EXPECT_NEAR(mesh.Positions()[4 * 9 + 3].y, 5.0f, 1e-5f);
    EXPECT_LT(mesh.Normals()[4 * 9 + 2].x, -0.1f) << "the sample beside the block leans away from it";
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->GetMesh(), terrain->DrawnMesh()) << "the renderer draws it";
    EXPECT_FALSE(terrain->SetHeights(8, 8, bump)) << "off the grid";
}

TEST_F(TerrainTest, AWriteToTheColliderIsDrawnByTheNextFrame) {
    ASSERT_TRUE(collider->SetHeights(0, 0, HeightBlock(9, 9, 0.25f)));
    s.Run(1);
    ExpectDrawnOnTheGround();
    collider->resolution = 5;
    ASSERT_TRUE(collider->SetHeights(1, 1, HeightBlock(1, 1, 1.0f)));
    s.Run(1);
    EXPECT_EQ(terrain->DrawnMesh()->VertexCount(), 25u) << "a new resolution is a new grid";
}

TEST_F(TerrainTest, TheActiveTerrainIsTheFirstLiveOne) {
    EXPECT_EQ(Terrain::Active(), terrain);
    SceneObject* other = s.Object("Hills", {50, 0, 0});
    other->AddComponent<TerrainCollider>();
    auto* hills = other->AddComponent<Terrain>();
    terrain->SetEnabled(false);
    EXPECT_EQ(Terrain::Active(), hills);
    other->SetActive(false);
    EXPECT_EQ(Terrain::Active(), nullptr);
}

} // namespace
} // namespace engine::test
