#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadows.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ShadowReceiverGrid.h"

namespace {

using engine::BlobShadows;
using engine::Bounds;
using engine::Mat4;
using engine::MeshBuilder;
using engine::ShadowReceiver;
using engine::Vec3;

ShadowReceiver Receiver(const engine::MeshRef& mesh, const Mat4& world, const engine::SceneObject* owner = nullptr) {
    ShadowReceiver r;
    r.mesh = mesh.get();
    r.world = world;
    for (const Vec3& p : mesh->Positions()) r.worldBounds.Encapsulate(world.TransformPoint(p));
    r.owner = owner;
    return r;
}

Bounds Box(const Vec3& centre, const Vec3& size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

TEST(RenderBlobShadows, LandsOnTheHighestSurfaceBelowAndFollowsSlopes) {
    const auto ground = MeshBuilder::Plane(100, 100, 1);
    const auto ramp = MeshBuilder::Wedge({4, 2, 8});
    const auto roof = MeshBuilder::Box({2, 1, 2});
    const std::vector<ShadowReceiver> receivers = {
        Receiver(ground, Mat4::Identity()),
        Receiver(ramp, Mat4::Translation({10, 1, 0})),          // from y 0 to 2 along z
        Receiver(roof, Mat4::Translation({0, 5, 0})),           // above the car: not below it
    };
    // On the flat ground, in contact: full size and darkness.
    auto flat = BlobShadows::Place(Box({-10, 0.5f, 0}, {2, 1, 4}), nullptr, receivers);
    ASSERT_TRUE(flat);
    EXPECT_NEAR(flat->position.y, 0, 1e-4f);
    EXPECT_NEAR(flat->normal.y, 1, 1e-5f);
    const float restingDarkness = flat->darkness;

    // Halfway up the ramp: on its slope (y = 1 at z = 0), tilted towards the approach.
    auto onRamp = BlobShadows::Place(Box({10, 2.5f, 0}, {2, 1, 2}), nullptr, receivers);
    ASSERT_TRUE(onRamp);
    EXPECT_NEAR(onRamp->position.y, 1, 1e-3f);
    EXPECT_LT(onRamp->normal.z, -0.1f);

    // Under the roof box the car is below it, so the roof does not catch its shadow.
    auto underRoof = BlobShadows::Place(Box({0, 0.5f, 0}, {1, 1, 1}), nullptr, receivers);
    ASSERT_TRUE(underRoof);
    EXPECT_NEAR(underRoof->position.y, 0, 1e-4f);

    // In a jump it fades and spreads; out of range it is gone.
    auto jumping = BlobShadows::Place(Box({-10, 6.5f, 0}, {2, 1, 4}), nullptr, receivers);
    ASSERT_TRUE(jumping);
    EXPECT_LT(jumping->darkness, restingDarkness);
    EXPECT_GT(jumping->radius, flat->radius);
    EXPECT_FALSE(BlobShadows::Place(Box({-10, BlobShadows::kMaxHeight + 3, 0}, {2, 1, 4}), nullptr, receivers));
}

TEST(RenderBlobShadows, NeverOnItsOwnObjectTreeOrOffTheEdge) {
    engine::SceneObject car("Car");
    const auto body = MeshBuilder::Box({2, 1, 4});
    const auto ground = MeshBuilder::Plane(10, 10, 1);
    // The body's top (y 0.5) is right below the caster; the ground is further down at -2.
    const std::vector<ShadowReceiver> receivers = {Receiver(body, Mat4::Identity(), &car),
                                                   Receiver(ground, Mat4::Translation({0, -2, 0}))};
    auto shadow = BlobShadows::Place(Box({0, 1.5f, 0}, {2, 1, 4}), &car, receivers);
    ASSERT_TRUE(shadow);
    EXPECT_NEAR(shadow->position.y, -2, 1e-4f) << "the car's own body caught its shadow";
    auto other = BlobShadows::Place(Box({0, 1.5f, 0}, {2, 1, 4}), nullptr, receivers);
    ASSERT_TRUE(other);
    EXPECT_NEAR(other->position.y, 0.5f, 1e-4f) << "another object's roof should catch it";
    EXPECT_FALSE(BlobShadows::Place(Box({20, 1, 0}, {2, 1, 4}), &car, receivers));
}

TEST(RenderBlobShadows, TheGridHandsACasterWhatLiesBelowItAndTheShadowIsTheSame) {
    const auto ground = MeshBuilder::Plane(400, 400, 1);
    const auto block = MeshBuilder::Box({4, 3, 4});
    std::vector<ShadowReceiver> all = {Receiver(ground, Mat4::Identity())};
    for (int i = 0; i < 30; ++i) all.push_back(Receiver(block, Mat4::Translation({float(i) * 40 - 600, 1.5f, 20})));
    engine::ShadowReceiverGrid grid;
    for (const ShadowReceiver& r : all) grid.Add(r);

    std::vector<const ShadowReceiver*> below;
    grid.Below(0.5f, 20.5f, below); // on the block at x = 0
    ASSERT_EQ(below.size(), 2u) << "the ground and the one block under the point";
    EXPECT_EQ(below[0]->mesh, ground.get());
    EXPECT_NEAR(below[1]->worldBounds.Center().x, 0, 1e-4f);

    for (const Vec3 at : {Vec3{0.5f, 4, 20.5f}, Vec3{5, 2, 20}, Vec3{-160, 3.5f, 21}, Vec3{100, 1, -100}}) {
        below.clear();
        grid.Below(at.x, at.z, below);
        const auto fromGrid = BlobShadows::Place(Box(at, {1, 1, 1}), nullptr, below);
        const auto fromAll = BlobShadows::Place(Box(at, {1, 1, 1}), nullptr, all);
        ASSERT_EQ(bool(fromGrid), bool(fromAll));
        if (fromAll) {
            EXPECT_NEAR(fromGrid->position.y, fromAll->position.y, 1e-5f);
        }
    }
    // Nothing to offer off the map or at a broken point.
    below.clear();
    grid.Below(std::nanf(""), 3, below);
    EXPECT_EQ(below.size(), 1u) << "only the ground, which covers everything";
}

} // namespace
