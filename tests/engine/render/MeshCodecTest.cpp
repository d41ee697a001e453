// Meshes described in scene data: single shapes, bodies put together from parts with their
// own materials, texture coordinates for pictures, and the errors bad descriptions give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Json;
using engine::LoadContext;
using engine::LoadError;
using engine::MeshRef;
using engine::Vec3;

// The path and field set here are the prefix that the BadMeshes table expects in its errors. The
// mesh starts out null, and a LoadError goes on to the caller.
MeshRef ReadMesh(const Json& j) {
    LoadContext ctx;
    ctx.file = "prefabs/Car.json";
    ctx.objectPath = "Car/Wheels/FL/wheel";
    ctx.field = "MeshRenderer.mesh";
    MeshRef mesh;
    engine::FieldCodec<MeshRef>::Read(j, mesh, ctx);
    return mesh;
}

// Allows a small tolerance per axis because turning a part by 90 degrees leaves rounding errors in
// its corners.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshDescriptions, AShapeIsBuiltAsTheRendererBuildsIt) {
    // Size is the full extent on each axis, so 0.6 across becomes the builder's radius 0.3, and
    // the middle number is the height.
    MeshRef cylinder = ReadMesh(Json::parse(R"({"shape": "cylinder", "size": [0.6, 0.2, 0.6], "segments": 8})"));
    MeshRef same = engine::MeshBuilder::Cylinder(0.3f, 0.2f, 8);
    // Exact comparison works because both meshes come from the same builder with the same numbers;
    // halving 0.6 adds no rounding.
    EXPECT_EQ(cylinder->Positions(), same->Positions());
    EXPECT_EQ(cylinder->Uvs(), same->Uvs());
    // With no size given, the shape is 1 in every direction.
    EXPECT_EQ(ReadMesh(Json::parse(R"({"shape": "box"})"))->Positions(), engine::MeshBuilder::Box(Vec3::One())->Positions());
    EXPECT_EQ(ReadMesh(nullptr), nullptr);
    // Bevels reach the builders; an outline is scaled by the size's height and length.
    EXPECT_EQ(ReadMesh(Json::parse(R"({"shape": "box", "size": [2, 1, 3], "bevel": 0.1})"))->Positions(),
              engine::MeshBuilder::Box({2, 1, 3}, 0.1f)->Positions());
    // The default size gives radius 0.5 and height 1, while the bevel is passed on in metres.
    EXPECT_EQ(ReadMesh(Json::parse(R"({"shape": "cylinder", "segments": 6, "bevel": 0.1})"))->Positions(),
              engine::MeshBuilder::Cylinder(0.5f, 1, 6, 0.1f)->Positions());
    // Corners are given as z, y and an optional inset. Size [1.8, 0.5, 2] multiplies z by 2 and y
    // by 0.5, so [1, 1, 0.1] becomes z 2, y 0.5. The inset and bevel stay at 0.1 and 0.05
    // unscaled, and 1.8 is the width.
    MeshRef body = ReadMesh(Json::parse(
        R"({"shape": "outline", "size": [1.8, 0.5, 2], "bevel": 0.05, "outline": [[-1, 0], [1, 0], [1, 1, 0.1], [-1, 1, 0.1]]})"));
    std::string error;
    MeshRef built = engine::MeshBuilder::Outline({{-2, 0}, {2, 0}, {2, 0.5f, 0.1f}, {-2, 0.5f, 0.1f}}, 1.8f, 0.05f, error);
    ASSERT_NE(built, nullptr) << error;
    EXPECT_EQ(body->Positions(), built->Positions());
}

TEST(MeshDescriptions, PartsArePlacedTurnedAndGroupedIntoSubMeshes) {
    // The sub-mesh order is 0, 1, 0 on purpose for these checks: the third part has to be moved
    // ahead of the second for each sub-mesh to be one unbroken run of indices.
    MeshRef wheel = ReadMesh(Json::parse(R"({"parts": [
        {"shape": "box", "size": [1, 1, 4], "position": [0, 2, 0], "rotation": [0, 90, 0]},
        {"shape": "box", "size": [1, 1, 1], "position": [10, 0, 0], "subMesh": 1},
        {"shape": "box", "size": [1, 1, 1], "position": [-10, 0, 0]}]})"));
    // Must stop the test on failure, since sub-mesh 1 is looked up below.
    ASSERT_EQ(wheel->SubMeshCount(), 2u);
    const size_t boxIndices = engine::MeshBuilder::Box(Vec3::One())->Indices().size();
    EXPECT_EQ(wheel->GetSubMesh(0).indexCount, 2 * boxIndices) << "both sub-mesh 0 parts, in one run";
    EXPECT_EQ(wheel->GetSubMesh(1).indexCount, boxIndices);
    // A box has 12 triangles, so 36 indices; sub-mesh 1 starts at 72, after both boxes of sub-mesh
    // 0.
    EXPECT_EQ(wheel->GetSubMesh(1).firstIndex, 2 * boxIndices);
    // Sub-mesh 1 is the box at x = 10.
    for (uint32_t i = 0; i < wheel->GetSubMesh(1).indexCount; ++i)
        EXPECT_GT(wheel->Positions()[wheel->Indices()[wheel->GetSubMesh(1).firstIndex + i]].x, 9);
    // The small boxes at x = -10 and 10 set the x range. The long box would reach z = -2 and 2 if
    // it were not turned, so 0.5 here depends on its rotation.
    ExpectNear(wheel->Bounds().min, {-10.5f, -0.5f, -0.5f});
    ExpectNear(wheel->Bounds().max, {10.5f, 2.5f, 0.5f}); // the long box turned across
    std::string error;
    EXPECT_TRUE(wheel->Validate(error)) << error;
    // Normals turn with their part: the turned box's +X face now faces -Z.
    bool facesBack = false;
    // Height above 1 picks out the long box, centred at y = 2; the other two end at 0.5.
    for (size_t v = 0; v < wheel->VertexCount(); ++v)
        facesBack |= wheel->Positions()[v].y > 1 && wheel->Normals()[v].z < -0.99f;
    EXPECT_TRUE(facesBack);
}

TEST(MeshDescriptions, TextureRectanglesAndMetresPlacePictures) {
    // A plane's v runs along +z; [0, 1, 1, 0] flips it so a picture's top row lies at +z.
    MeshRef plane = ReadMesh(Json::parse(R"({"shape": "plane", "size": [1, 1, 1], "segments": 1, "uv": [0, 1, 1, 0]})"));
    MeshRef plain = engine::MeshBuilder::Plane(1, 1, 1);
    // Compares vertex by vertex, which relies on both planes having the same vertices in the same
    // order.
    for (size_t v = 0; v < plane->VertexCount(); ++v) {
        EXPECT_FLOAT_EQ(plane->Uvs()[v].u, plain->Uvs()[v].u);
        // The rectangle runs v from 1 to 0, so v becomes 1 + v * (0 - 1): 0.25 turns into 0.75.
        EXPECT_FLOAT_EQ(plane->Uvs()[v].v, 1 - plain->Uvs()[v].v);
    }

    // Two boxes end to end along z, a picture every metre: on the +X side u follows z without
    // a jump at the seam and v falls as y rises (the picture's top row is up).
    MeshRef body = ReadMesh(Json::parse(R"({"parts": [
        {"shape": "box", "size": [1, 1, 2], "position": [0, 0, -1], "uvMetres": 1},
        {"shape": "box", "size": [1, 1, 2], "position": [0, 0, 1], "uvMetres": 1}]})"));
    // Start beyond any real value so that the first vertex on the side replaces both.
    float lowU = 1e9f, highU = -1e9f;
    for (size_t v = 0; v < body->VertexCount(); ++v) {
        const Vec3& p = body->Positions()[v];
        const Vec3& n = body->Normals()[v];
        // Keeps only the +X side; the other faces take their coordinates from other axes or
        // directions.
        if (n.x < 0.99f) continue;
        // The position is the one after placing, not the part's own. Both boxes therefore give u =
        // 0 at z = 0, where they meet.
        EXPECT_FLOAT_EQ(body->Uvs()[v].u, p.z);
        EXPECT_FLOAT_EQ(body->Uvs()[v].v, -p.y);
        lowU = std::min(lowU, body->Uvs()[v].u);
        highU = std::max(highU, body->Uvs()[v].u);
    }
    // The side runs from z = -2 to 2. Coordinates that started afresh in each 2 m box would span
    // only 2.
    EXPECT_FLOAT_EQ(highU - lowU, 4) << "four pictures along the 4 m side";
    // Seen from the -X side the picture must not be mirrored: u runs towards -z there.
    for (size_t v = 0; v < body->VertexCount(); ++v) {
        if (body->Normals()[v].x < -0.99f) {
            EXPECT_FLOAT_EQ(body->Uvs()[v].u, -body->Positions()[v].z);
        }
    }
}

struct BadMesh {
    const char* name;
    const char* mesh;
    // The full dotted path, with the index of the part or corner where there is one.
    const char* field;
    const char* message;
};
void PrintTo(const BadMesh& c, std::ostream* os) { *os << c.name; }

class BadMeshes : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshes, AreLoadErrorsNamingTheField) {
    const BadMesh& c = GetParam();
    try {
        ReadMesh(Json::parse(c.mesh));
        // Reached only when the description was accepted; the checks in the catch block would
        // otherwise be skipped and the test would pass.
        ADD_FAILURE() << "read without an error";
    } catch (const LoadError& e) {
        // The object's path must survive unchanged, even for errors deep inside a part.
        EXPECT_EQ(e.objectPath, "Car/Wheels/FL/wheel");
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

// Placement keys belong to parts only, so position on a single shape is an unknown key. Sub-mesh
// numbers run from 0 to 15 and must leave no gap: a lone part in sub-mesh 1 is an error on the
// list, because no single part is at fault. Keys that do not suit the shape, or that exclude each
// other, are reported on the mesh itself, while a wrong value is reported on its key. The crossing
// outline has enough well-formed corners and fails only as a polygon.
const BadMesh kBadMeshes[] = {
    {"NotAnObject", R"("cylinder")", "MeshRenderer.mesh", "expected a mesh description"},
    {"NoShape", R"({"size": [1, 1, 1]})", "MeshRenderer.mesh", "needs a \"shape\""},
    {"UnknownShape", R"({"shape": "torus"})", "MeshRenderer.mesh.shape", "unknown shape 'torus'"},
    {"FlatSize", R"({"shape": "box", "size": [1, 0, 1]})", "MeshRenderer.mesh.size", "above 0"},
    {"NoSegments", R"({"shape": "cylinder", "segments": 0})", "MeshRenderer.mesh.segments", "segments must be 1 to 256"},
    {"UnknownKey", R"({"shape": "box", "colour": "#FFFFFF"})", "MeshRenderer.mesh.colour", "unknown mesh key"},
    {"PlacedSingleShape", R"({"shape": "box", "position": [0, 1, 0]})", "MeshRenderer.mesh.position", "unknown mesh key"},
    {"NoParts", R"({"parts": []})", "MeshRenderer.mesh.parts", "one or more parts"},
    {"PartsAndAShape", R"({"parts": [{"shape": "box"}], "shape": "box"})", "MeshRenderer.mesh", "no other keys"},
    {"BadPart", R"({"parts": [{"shape": "box"}, {"shape": "box", "rotation": "up"}]})",
     "MeshRenderer.mesh.parts[1].rotation", ""},
    {"SubMeshGap", R"({"parts": [{"shape": "box", "subMesh": 1}]})", "MeshRenderer.mesh.parts", "sub-mesh 0 has no parts"},
    {"NegativeSubMesh", R"({"parts": [{"shape": "box", "subMesh": -1}]})", "MeshRenderer.mesh.parts[0].subMesh",
     "subMesh must be 0 to 15"},
    {"ShortUv", R"({"shape": "plane", "uv": [0, 1, 1]})", "MeshRenderer.mesh.uv", "[u0, v0, u1, v1]"},
    {"NoMetres", R"({"shape": "box", "uvMetres": 0})", "MeshRenderer.mesh.uvMetres", "above 0"},
    {"UvTwice", R"({"shape": "box", "uv": [0, 0, 1, 1], "uvMetres": 1})", "MeshRenderer.mesh", "not both"},
    {"NegativeBevel", R"({"shape": "box", "bevel": -0.1})", "MeshRenderer.mesh.bevel", "0 or more"},
    {"BevelledWedge", R"({"shape": "wedge", "bevel": 0.1})", "MeshRenderer.mesh", "only boxes, cylinders and outlines"},
    {"OutlineMissing", R"({"shape": "outline"})", "MeshRenderer.mesh", "needs its \"outline\""},
    {"OutlineOnABox", R"({"shape": "box", "outline": [[0, 0], [1, 0], [0, 1]]})", "MeshRenderer.mesh",
     "only the outline shape"},
    {"OutlineTooShort", R"({"shape": "outline", "outline": [[0, 0], [1, 0]]})", "MeshRenderer.mesh.outline",
     "3 to 64 corners"},
    {"OutlineBadCorner", R"({"parts": [{"shape": "outline", "outline": [[0, 0], [1, 0], [0, 1, 0, 5]]}]})",
     "MeshRenderer.mesh.parts[0].outline[2]", "[z, y] or [z, y, inset]"},
    {"OutlineCrossing", R"({"shape": "outline", "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "MeshRenderer.mesh.outline",
     "do not cross"},
};
// Turns each row's name into the test's suffix, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BadMeshes, ::testing::ValuesIn(kBadMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshDescriptions, ARendererDrawsTheMeshItsDataDescribes) {
    engine::World world;
    // Names the scene before it is loaded from data under the same name.
    world.Scenes().SetBuildList({"Garage"});
    // The component gives both a shape and a mesh, so the test can see which is drawn. Cylinders
    // stand along y, and the 90 degree turn about z lays them along x.
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Garage", Json::parse(R"({"objects": [{"name": "wheel", "components": [
        {"type": "MeshRenderer", "shape": "sphere", "materials": ["#C8CCD0", "#1A1A1A"], "mesh": {"parts": [
            {"shape": "cylinder", "size": [0.4, 0.28, 0.4], "rotation": [0, 0, 90]},
            {"shape": "cylinder", "size": [0.64, 0.26, 0.64], "rotation": [0, 0, 90], "subMesh": 1}]}}]}]})")));
    auto* renderer = world.FindByName("wheel")->GetComponent<engine::MeshRenderer>();
    // Stops here if the description was ignored, as the measurements below would then be those of
    // the sphere.
    ASSERT_TRUE(renderer->HasCustomMesh());
    const MeshRef& mesh = renderer->GetMesh();
    EXPECT_EQ(mesh->SubMeshCount(), 2u);
    // The widths along x are 0.28 and 0.26, so the narrower first cylinder, which is the longer
    // one, decides. The second, 0.64 across, decides the height.
    EXPECT_NEAR(mesh->Bounds().Size().x, 0.28f, 1e-4f) << "the axle lies along x";
    EXPECT_NEAR(mesh->Bounds().Size().y, 0.64f, 1e-4f);
    // Removing the custom mesh uncovers the shape from the data, a sphere of the default size 1.
    renderer->SetMesh(nullptr);
    EXPECT_FALSE(renderer->HasCustomMesh());
    EXPECT_NEAR(renderer->GetMesh()->Bounds().Size().x, 1, 1e-4f) << "back to the described sphere";
}

} // namespace

namespace {

// A city reads the same tree or lamp a thousand times: one mesh serves them all, and a mesh
// described otherwise, however slightly, is its own.
TEST(MeshDescriptions, RenderersDescribedAlikeShareOneMesh) {
    // Stays alive for the whole test, as the three renderers being compared belong to its scene.
    engine::World world;
    world.Scenes().SetBuildList({"Street"});
    // TreeA and TreeB have equal descriptions. TallTree differs in one number, its trunk height of
    // 4 instead of 3.
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Street", Json::parse(R"({"objects": [
        {"name": "TreeA", "components": [{"type": "MeshRenderer", "mesh": {"parts": [
            {"shape": "cylinder", "size": [0.3, 3, 0.3]}, {"shape": "sphere", "size": [3, 3, 3], "subMesh": 1}]}}]},
        {"name": "TreeB", "components": [{"type": "MeshRenderer", "mesh": {"parts": [
            {"shape": "cylinder", "size": [0.3, 3, 0.3]}, {"shape": "sphere", "size": [3, 3, 3], "subMesh": 1}]}}]},
        {"name": "TallTree", "components": [{"type": "MeshRenderer", "mesh": {"parts": [
            {"shape": "cylinder", "size": [0.3, 4, 0.3]}, {"shape": "sphere", "size": [3, 3, 3], "subMesh": 1}]}}]}]})")));
    // Looks the object up by name without a null check, so a misspelt name would crash rather than
    // fail.
    auto mesh = [&](const char* name) { return world.FindByName(name)->GetComponent<engine::MeshRenderer>()->GetMesh(); };
    // Compares pointers: two separate meshes with equal contents would not be enough.
    EXPECT_EQ(mesh("TreeA"), mesh("TreeB"));
    EXPECT_NE(mesh("TreeA"), mesh("TallTree"));
    // Parts are centred on their position. The crown spans -1.5 to 1.5, as does the 3 m trunk,
    // giving a height of 3; the 4 m trunk spans -2 to 2 and makes it 4. A mesh wrongly shared
    // would give equal heights.
    EXPECT_GT(mesh("TallTree")->Bounds().Size().y, mesh("TreeA")->Bounds().Size().y);
}

} // namespace
