/*
 * Tests collider shapes, from their world geometry to their effect on bodies in a running
 * simulation. The parameterised suite puts each shape on the same moved, turned and scaled object
 * and compares bounds and closest points with values worked out by hand. The other tests change a
 * collider (its mesh, fields, parent or existence) and then look at the result through raycasts or
 * through where a body comes to rest. Between a change and its check they run frames where the
 * simulation has to catch up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ResourceLibrary.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

// The expected values already include the object's transform. A local point (x, y, z) lands at
// world (10 + 2z, 2y, -2x).
struct GeometryCase {
    const char* name;
    std::function<Collider*(SceneObject&)> make; // on an object at (10, 0, 0), turned 90° about Y, scaled 2
    Vec3 boundsMin, boundsMax;
    Vec3 probe, closest; // world
};

class ColliderGeometryTest : public testing::TestWithParam<GeometryCase> {};

// For the box, the local centre x = 0.5 becomes z = -1, and the length 2 becomes 4 along z, so it
// spans z from -3 to 1. The bounds stay tight because a quarter turn keeps the box aligned with
// the axes.
TEST_P(ColliderGeometryTest, WorldBoundsAndClosestPoint) {
    const GeometryCase& c = GetParam();
    PhysicsScene s;
    SceneObject* o = s.Object("Shape", {10, 0, 0});
    o->SetLocalRotation(Quat::Euler(0, 90, 0)); // local +X points along world -Z
    o->SetLocalScale({2, 2, 2});
    Collider* collider = c.make(*o);
    const Bounds b = collider->WorldBounds();
    ExpectNear(b.min, c.boundsMin);
    ExpectNear(b.max, c.boundsMax);
    ExpectNear(collider->ClosestPoint(c.probe), c.closest);
    // A mesh is a bare surface with no inside, so this check is for the solid shapes. The
    // std::string makes the comparison go by text and not by pointer.
    if (c.name != std::string("Mesh")) ExpectNear(collider->ClosestPoint(b.Center()), b.Center()); // inside: itself
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderGeometryTest,
    testing::Values(
        GeometryCase{"Box",
                     [](SceneObject& o) {
                         auto* box = o.AddComponent<BoxCollider>();
                         box->size = {2, 1, 1};
                         box->center = {0.5f, 0, 0};
                         return box;
                     },
                     {9, -1, -3}, {11, 1, 1}, {10, 5, -10}, {10, 1, -3}},
        GeometryCase{"Sphere",
                     [](SceneObject& o) {
                         auto* sphere = o.AddComponent<SphereCollider>();
                         sphere->center = {0, 1, 0};
                         return sphere;
                     },
                     {9, 1, -1}, {11, 3, 1}, {10, 10, 0}, {10, 3, 0}},
        GeometryCase{"CapsuleAlongX",
                     [](SceneObject& o) {
                         auto* capsule = o.AddComponent<CapsuleCollider>();
                         capsule->direction = CapsuleCollider::X;
                         capsule->radius = 0.25f;
                         capsule->height = 2;
                         return capsule;
                     },
                     {9.5f, -0.5f, -2}, {10.5f, 0.5f, 2}, {10, 3, -1}, {10, 0.5f, -1}},
        GeometryCase{"Mesh",
                     [](SceneObject& o) {
                         auto* mesh = o.AddComponent<MeshCollider>();
                         mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
                         return mesh;
                     },
                     {10, 0, -2}, {12, 0, 0}, {11, 4, -1}, {11, 0, -1}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// The first call has an index past its two vertices, the second a number of indices that is not a
// multiple of three. A refused mesh must leave the collider empty, so the ray, which passes
// through where the second triangle would be, finds nothing.
TEST(ColliderTest, MeshRejectsBadTriangles) {
    PhysicsScene s;
    auto* mesh = s.Object("Mesh", {})->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_FALSE(s.Physics().Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
    EXPECT_FALSE(mesh->SetVertices({{0, 0, 0}})) << "a vertex count that does not match";
}

TEST(ColliderTest, MovedMeshVerticesMoveTheSurface) {
    PhysicsScene s;
    auto* mesh = s.Object("Ramp", {})->AddComponent<MeshCollider>();
    // Two triangles make a flat 10 m square, both wound so that they face up, towards the ray.
    ASSERT_TRUE(mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}}, {0, 2, 1, 1, 2, 3}));
    EXPECT_NEAR(s.Physics().Raycast({1, 10, 1}, {0, -1, 0})->point.y, 0.0f, 1e-4f);
    ASSERT_TRUE(mesh->SetVertices({{-5, 0, -5}, {5, 2, -5}, {-5, 0, 5}, {5, 2, 5}}));
    ExpectNear(mesh->MeshBounds().max, {5, 2, 5});
    // The surface now rises from 0 at x = -5 to 2 at x = 5, so at x = 1 it is 2 * 6 / 10 = 1.2
    // high. No frame runs in between: the query must see the new vertices at once.
    EXPECT_NEAR(s.Physics().Raycast({1, 10, 1}, {0, -1, 0})->point.y, 1.2f, 1e-4f);
}

TEST(ColliderTest, MeshOnABodyCollidesAsItsHull) {
    PhysicsScene s;
    s.Ground();
    SceneObject* rock = s.Object("Rock", {0, 3, 0});
    // A tetrahedron: as a hull it is solid, so it lands on the ground instead of falling through.
    rock->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1.5f, 0}},
                                               {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    s.Body(rock, 50);
    s.Run(150);
    // The hull's base is at local y = 0, so at rest the object's origin is level with the ground's
    // top. The 3 m fall takes about 0.8 s of the 3 s run.
    EXPECT_NEAR(rock->LocalPosition().y, 0.0f, 0.05f);
}

TEST(ColliderTest, ChangesToFieldsReachTheSimulation) {
    PhysicsScene s;
    s.Ground();
    SceneObject* crate = s.Crate("Crate", {0, 0.5f, 0});
    s.Run(50);
    crate->GetComponent<BoxCollider>()->size = {1, 3, 1};
    s.Run(100);
    // The box grows about its centre, so its lower half reaches into the ground and the body has
    // to be pushed up until the centre is half of 3 m above it.
    EXPECT_NEAR(crate->LocalPosition().y, 1.5f, 0.02f);
    crate->GetComponent<BoxCollider>()->isTrigger = true;
    s.Run(50);
    EXPECT_LT(crate->LocalPosition().y, 0.0f) << "a trigger does not hold a body up";
}

TEST(ColliderTest, RemovingAChildColliderShrinksTheBody) {
    PhysicsScene s;
    SceneObject* car = s.Crate("Car", {0, 0, 0}, false);
    SceneObject* wing = s.Object("Wing", {0, 0, 3}, car);
    s.Box(wing, {4, 0.2f, 1});
    s.Run(2);
    // At z = 3 only the wing can be hit, since the car's own box ends at z = 0.5.
    ASSERT_TRUE(s.Physics().Raycast({0, 20, 3}, {0, -1, 0}));
    // Passed as a Component, so the collider goes and not the Wing object.
    s.world.Destroy(static_cast<Component*>(wing->GetComponent<BoxCollider>()));
    s.Run(2);
    EXPECT_FALSE(s.Physics().Raycast({0, 20, 3}, {0, -1, 0}));
    EXPECT_TRUE(s.Physics().Raycast({0, 20, 0}, {0, -1, 0}));
    // Moved under another body, a collider rides with that one instead.
    SceneObject* other = s.Crate("Other", {20, 0, 0}, false);
    SceneObject* fin = s.Object("Fin", {0, 2, 0}, car);
    s.Box(fin, {0.2f, 1, 1});
    s.Run(1);
    // With false the fin keeps its local position and jumps to (20, 2, 0) under the new parent.
    // The ray at x = 20 then meets it before the other crate's box.
    fin->SetParent(other, false);
    s.Run(1);
    EXPECT_EQ(fin->GetComponent<BoxCollider>()->AttachedRigidbody(), other->GetComponent<Rigidbody>());
    EXPECT_EQ(s.Physics().Raycast({20, 20, 0}, {0, -1, 0})->collider->Owner(), fin);
}

// Scene data builds the components with their fields, and the simulation runs on them.
TEST(ColliderTest, ComponentsComeFromSceneData) {
    PhysicsScene s;
    // Heights are fractions of the terrain's size in y: 0.5 * 4 gives a flat top at 2 m. The
    // position is the terrain's corner, so 8 m from -4 centres it on the origin.
    s.world.Resources().AddPrefab("Hill", Json::parse(R"({
        "name": "Hill", "position": [-4, 0, -4],
        "components": [{"type": "TerrainCollider", "resolution": 3, "size": [8, 4, 8],
                        "heights": [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5]}]})"));
    s.world.Resources().AddPrefab("Crate", Json::parse(R"({
        "name": "Crate", "position": [0, 5, 0], "layer": 4,
        "components": [{"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
                       {"type": "Rigidbody", "mass": 20, "drag": 0.1, "angularDrag": 1,
                        "constraints": 126, "centerOfMass": [0, 1, 0]}],
        "children": [{"name": "Zone", "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true}]}]})"));
    ASSERT_TRUE(s.world.Resources().Instantiate("Hill"));
    SceneObject* crate = s.world.Resources().Instantiate("Crate");
    ASSERT_TRUE(crate);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass, 20.0f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    auto* zone = crate->FindChild("Zone")->GetComponent<SphereCollider>();
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->radius, 3.0f);
    // The crate loads fully frozen and would hang at 5 m. Freeing its position lets it fall while
    // it stays upright.
    body->constraints = RigidbodyConstraints::FreezeRotation;
    s.Run(150);
    EXPECT_NEAR(crate->LocalPosition().y, 2.0f, 0.02f) << "its box, one metre up from the origin, rests on 2 m of hill";
    EXPECT_EQ(zone->AttachedRigidbody(), body);
    // The zone's sphere reaches about 5 m, above the box's top at 4 m, but it is a trigger and
    // rays skip those by default.
    auto hit = s.Physics().Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerBit(4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate->GetComponent<BoxCollider>());
}

} // namespace
} // namespace engine::test
