/*
 * Builds a small quad in each test, changes it through the mesh's own setters and editors, and
 * checks what the mesh then reports about itself. The Edit calls hand out references to write
 * through, so version, bounds and normals are read again after each change. The unspoilt quad also
 * serves as the valid mesh that the broken ones start from.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// A unit quad in the XZ plane sharing its four corners between two triangles.
Mesh SharedQuad() {
    Mesh m;
    m.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    // Both triangles wind so that their normals point up: in 0, 3, 2 the edges (0,0,1) and (1,0,1)
    // cross to (0,1,0).
    m.SetIndices({0, 3, 2, 0, 2, 1});
    return m;
}

TEST(MeshEditing, EveryEditMovesTheVersionAndPositionsMoveTheBounds) {
    Mesh m = SharedQuad();
    EXPECT_EQ(m.Bounds().max, (Vec3{1, 0, 1}));
    uint64_t v = m.Version();
    // The bounds were read just above, so a box kept from that read would still end at y = 0.
    m.EditPositions()[2].y = 3;
    EXPECT_GT(m.Version(), v);
    EXPECT_EQ(m.Bounds().max, (Vec3{1, 3, 1})) << "bounds were not refreshed after the positions changed";
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type.
    for (auto edit : {+[](Mesh& x) { x.EditNormals(); }, +[](Mesh& x) { x.EditUvs(); }, +[](Mesh& x) { x.EditColors(); },
                      +[](Mesh& x) { x.EditIndices(); }, +[](Mesh& x) { x.SetColor({1, 0, 0, 1}); },
                      +[](Mesh& x) { x.RecalculateNormals(); }}) {
        v = m.Version();
        edit(m);
        EXPECT_GT(m.Version(), v);
    }
    m.Clear();
    EXPECT_TRUE(m.Bounds().IsEmpty());
}

TEST(MeshEditing, RecalculatedNormalsFollowTheSurface) {
    Mesh m = SharedQuad();
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 4u);
    for (const Vec3& n : m.Normals()) EXPECT_NEAR(Dot(n, Vec3::Up()), 1, 1e-5f);

    // Lifting one corner tilts the normals of the vertices around it, and only those.
    m.EditPositions()[2].y = 1;
    m.RecalculateNormals();
    for (const Vec3& n : m.Normals()) EXPECT_NEAR(n.Length(), 1, 1e-5f);
    // The two faces now cross to (-1,1,0) and (0,1,-1); their sum (-1,2,-1) has a unit y of about
    // 0.82.
    EXPECT_LT(m.Normals()[2].y, 0.99f);
    EXPECT_LT(m.Normals()[2].x, 0);
    EXPECT_LT(m.Normals()[2].z, 0);

    // Builders keep their flat faces through a recompute.
    auto box = engine::MeshBuilder::Box({1, 2, 3});
    // Must be a copy: a reference would follow the recompute and compare the normals with
    // themselves.
    const auto before = box->Normals();
    box->RecalculateNormals();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(Dot(before[i], box->Normals()[i]), 1, 1e-5f);
}

TEST(MeshEditing, ValidateNamesTheFault) {
    struct Case {
        const char* name;
        void (*spoil)(Mesh&);
        const char* mentions;
    };
    // With 4 vertices and 6 indices, index 4 is one past the end, and a sub-mesh of 6 indices from
    // 3 would run to 9.
    const Case cases[] = {
        {"short normals", [](Mesh& m) { m.SetNormals({Vec3::Up()}); }, "normals"},
        {"long colours", [](Mesh& m) { m.SetColors(std::vector<engine::Color>(5)); }, "colours"},
        {"index past the end", [](Mesh& m) { m.EditIndices()[4] = 4; }, "past the last vertex"},
        {"half a triangle", [](Mesh& m) { m.EditIndices().push_back(0); }, "multiple of 3"},
        {"sub-mesh too long", [](Mesh& m) { m.SetSubMeshes({{3, 6}}); }, "sub-mesh"},
    };
    std::string error;
    Mesh good = SharedQuad();
    ASSERT_TRUE(good.Validate(error)) << error;
    for (const Case& c : cases) {
        Mesh m = SharedQuad();
        c.spoil(m);
        // Text left by the previous case must not satisfy this one's search.
        error.clear();
        EXPECT_FALSE(m.Validate(error)) << c.name;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    }
}

TEST(MeshEditing, SubMeshesDefaultToTheWholeIndexList) {
    Mesh m = SharedQuad();
    EXPECT_EQ(m.SubMeshCount(), 1u);
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 6u);
    // Asking past the last sub-mesh gives an empty range.
    EXPECT_EQ(m.GetSubMesh(1).indexCount, 0u);
    m.SetSubMeshes({{0, 3}, {3, 3}});
    EXPECT_EQ(m.SubMeshCount(), 2u);
    EXPECT_EQ(m.GetSubMesh(1).firstIndex, 3u);
}

} // namespace
