#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::Cross;
using engine::Dot;
using engine::MeshBuilder;
using engine::MeshRef;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Signed volume by the divergence theorem: positive only if every face winds clockwise seen
// from outside (so Cross(b - a, c - a) points out) and the surface is closed.
float SignedVolume(const engine::Mesh& m) {
    float v = 0;
    const auto& p = m.Positions();
    const auto& i = m.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) v += Dot(p[i[t]], Cross(p[i[t + 1]], p[i[t + 2]])) / 6.0f;
    return v;
}

struct ShapeCase {
    const char* name;
    MeshRef mesh;
    size_t triangles;
    Vec3 min, max;
    float volume; // < 0: an open surface
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, CountsBoundsWindingAndVolume) {
    const ShapeCase& c = GetParam();
    const engine::Mesh& m = *c.mesh;
    std::string error;
    ASSERT_TRUE(m.Validate(error)) << error;
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    EXPECT_EQ(m.Normals().size(), m.VertexCount());
    EXPECT_EQ(m.Colors().size(), m.VertexCount());
    const auto& b = m.Bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((&b.min.x)[axis], (&c.min.x)[axis], 1e-4f) << "min axis " << axis;
        EXPECT_NEAR((&b.max.x)[axis], (&c.max.x)[axis], 1e-4f) << "max axis " << axis;
    }
    // Flat shading: each corner's normal is its face's, unit length and along the winding.
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 face = Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]).Normalized();
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = m.Normals()[idx[t + k]];
            ASSERT_NEAR(n.Length(), 1.0f, 1e-4f) << "triangle " << t / 3;
            ASSERT_GT(Dot(n, face), 0.999f) << "triangle " << t / 3 << " normal disagrees with its winding";
        }
    }
    if (c.volume >= 0) {
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 1e-3f);
    }
}

const float kCylinderVolume = 0.5f * 8 * 1.0f * 1.0f * std::sin(2 * kPi / 8) * 2.0f;
// A UV sphere of 8 segments and 4 rings: sums of its tetrahedra, computed independently below.
float SphereVolume(int segments, int rings, float r) {
    float v = 0;
    auto pt = [&](int ring, int seg) {
        const float polar = kPi * float(ring) / float(rings), az = 2 * kPi * float(seg) / float(segments);
        return Vec3{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)} * r;
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = pt(ring, s), b = pt(ring, s + 1), c = pt(ring + 1, s + 1), d = pt(ring + 1, s);
            v += std::abs(Dot(a, Cross(b, c))) / 6.0f + std::abs(Dot(a, Cross(c, d))) / 6.0f;
        }
    return v;
}

// A box of half sides a, b, c with every edge cut back by e: each edge loses a prism of
// cross-section e²/2 along its straight run, each corner all of its e³ cube but a tetrahedron.
float BevelledBoxVolume(float a, float b, float c, float e) {
    return 8 * a * b * c - 4 * e * e * ((a - e) + (b - e) + (c - e)) - 8 * (5.0f / 6.0f) * e * e * e;
}
// A cylinder of polygon sections with its rims cut back by e: a prism and two frusta.
float BevelledCylinderVolume(int segments, float r, float height, float e) {
    auto area = [&](float radius) { return 0.5f * float(segments) * radius * radius * std::sin(2 * kPi / float(segments)); };
    const float a1 = area(r), a2 = area(r - e);
    return a1 * (height - 2 * e) + 2 * e / 3 * (a1 + a2 + std::sqrt(a1 * a2));
}
MeshRef OutlineOf(const std::vector<MeshBuilder::OutlinePoint>& points, float width, float bevel) {
    std::string error;
    MeshRef m = MeshBuilder::Outline(points, width, bevel, error);
    EXPECT_NE(m, nullptr) << error;
    return m ? m : MeshBuilder::Box({1, 1, 1});
}
// A car's side in two steps, the cabin over the rear half, drawn clockwise: concave at the
// windscreen's foot. 4 m by 1 m of body and 2 m by 1 m of cabin.
const std::vector<MeshBuilder::OutlinePoint> kStepOutline = {{-2, 0}, {-2, 2}, {0, 2}, {0, 1}, {2, 1}, {2, 0}};

INSTANTIATE_TEST_SUITE_P(
    Builders, MeshShapes,
    ::testing::Values(
        ShapeCase{"box", MeshBuilder::Box({2, 4, 6}), 12, {-1, -2, -3}, {1, 2, 3}, 48},
        ShapeCase{"cylinder", MeshBuilder::Cylinder(1, 2, 8), 32, {-1, -1, -1}, {1, 1, 1}, kCylinderVolume},
        ShapeCase{"wedge", MeshBuilder::Wedge({2, 1, 4}), 8, {-1, -0.5f, -2}, {1, 0.5f, 2}, 4},
        ShapeCase{"plane", MeshBuilder::Plane(10, 20, 4), 32, {-5, 0, -10}, {5, 0, 10}, -1},
        ShapeCase{"sphere", MeshBuilder::Sphere(1.5f, 8, 4), 48, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f},
                  SphereVolume(8, 4, 1.5f)},
        ShapeCase{"negativeSize", MeshBuilder::Box({-2, 2, 2}), 12, {-1, -1, -1}, {1, 1, 1}, 8},
        // 6 faces, 12 edge strips and 8 corner triangles.
        ShapeCase{"bevelledBox", MeshBuilder::Box({2, 4, 6}, 0.5f), 44, {-1, -2, -3}, {1, 2, 3},
                  BevelledBoxVolume(1, 2, 3, 0.5f)},
        // A bevel past half the shortest side stops there: only the corners are left, an octahedron.
        ShapeCase{"bevelPastHalf", MeshBuilder::Box({1, 1, 1}, 2), 8, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
                  BevelledBoxVolume(0.5f, 0.5f, 0.5f, 0.5f)},
        ShapeCase{"bevelledCylinder", MeshBuilder::Cylinder(1, 2, 8, 0.25f), 64, {-1, -1, -1}, {1, 1, 1},
                  BevelledCylinderVolume(8, 1, 2, 0.25f)},
        ShapeCase{"outlineSquare", OutlineOf({{-2, 0}, {2, 0}, {2, 1}, {-2, 1}}, 2, 0), 12, {-1, 0, -2}, {1, 1, 2}, 8},
        ShapeCase{"outlineConcave", OutlineOf(kStepOutline, 1, 0), 20, {-0.5f, 0, -2}, {0.5f, 2, 2}, 6},
        // The flat sides stand 0.25 in: a slab 1.5 wide and two frusta from the band to the sides
        // (prismatoid: h/6 (A1 + 4 Amid + A2), with the 4 x 1 outline shrunk by 0.25 on each edge).
        ShapeCase{"outlineBevelled", OutlineOf({{-2, 0}, {2, 0}, {2, 1}, {-2, 1}}, 2, 0.25f), 28, {-1, 0, -2}, {1, 1, 2},
                  4 * 1.5f + 2 * 0.25f / 6 * (4 + 4 * 3.75f * 0.75f + 3.5f * 0.5f)},
        // The roof's corners stand 0.25 in on each side: a trapezoid section, 2 wide at the
        // sills and 1.5 at the roof, 1 high, along 2 m.
        ShapeCase{"outlineRoofInset", OutlineOf({{-1, 0}, {1, 0}, {1, 1, 0.25f}, {-1, 1, 0.25f}}, 2, 0), 12, {-1, 0, -1},
                  {1, 1, 1}, 1.75f * 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapeDetails, PlaneFacesUpAndWedgeSlopeFacesTheApproach) {
    const auto plane = MeshBuilder::Plane(1, 1, 2);
    for (const Vec3& n : plane->Normals()) EXPECT_EQ(n, Vec3::Up());
    // The ramp is driven up from -Z: its slope's normal leans up and towards -Z.
    const auto wedge = MeshBuilder::Wedge({2, 1, 4});
    bool foundSlope = false;
    for (const Vec3& n : wedge->Normals()) {
        if (n.y > 0.1f && n.y < 0.99f) {
            foundSlope = true;
            EXPECT_LT(n.z, 0);
            EXPECT_NEAR(n.x, 0, 1e-5f);
        }
    }
    EXPECT_TRUE(foundSlope);
}

TEST(MeshOutline, RefusesOutlinesThatAreNoPolygonOrTooSmallForTheirBevel) {
    const struct {
        const char* name;
        std::vector<MeshBuilder::OutlinePoint> points;
        float width, bevel;
        const char* message;
    } cases[] = {
        {"two corners", {{0, 0}, {1, 0}}, 1, 0, "at least 3"},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, 1, 0, "do not cross"},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, 0, "do not cross"},
        {"bevel past the middle", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 0.6f, "too small for its bevel"},
        {"inset past the middle", {{0, 0}, {1, 0}, {1, 1, 0.6f}, {0, 1}}, 1, 0, "corner 2"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(MeshBuilder::Outline(c.points, c.width, c.bevel, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(MeshHeightfield, FollowsTheGridAndRejectsBadGrids) {
    // 3 columns by 2 rows; a hill on the middle sample of the far row.
    std::string error;
    const auto m = MeshBuilder::Heightfield({0, 0, 0, 0, 2, 0}, 3, 1.5f, error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->TriangleCount(), 4u);
    EXPECT_NEAR(m->Bounds().min.x, -1.5f, 1e-5f);
    EXPECT_NEAR(m->Bounds().max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(m->Bounds().min.z, -0.75f, 1e-5f);
    EXPECT_NEAR(m->Bounds().max.z, 0.75f, 1e-5f);
    EXPECT_NEAR(m->Bounds().max.y, 2.0f, 1e-5f);
    for (const Vec3& n : m->Normals()) {
        EXPECT_GT(n.y, 0) << "a heightfield face points down";
        EXPECT_NEAR(n.Length(), 1, 1e-4f);
    }
    // The sample at x=0 (column 1), far row (+Z) is the top.
    bool peak = false;
    for (const Vec3& p : m->Positions()) peak |= p.y == 2 && p.x == 0 && p.z == 0.75f;
    EXPECT_TRUE(peak);

    for (auto [heights, columns] : {std::pair{std::vector<float>{0, 0, 0}, 3}, std::pair{std::vector<float>{0, 0, 0, 0, 0}, 2},
                                    std::pair{std::vector<float>{0, 0, 0, 0}, 1}}) {
        error.clear();
        EXPECT_EQ(MeshBuilder::Heightfield(heights, columns, 1, error), nullptr) << heights.size() << " by " << columns;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
