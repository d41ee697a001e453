/*
 * Checks which renderers StaticScenery folds into merged meshes and that the merged geometry
 * matches its sources. The fixture builds boxes in a World, and each Update hands the scenery the
 * renderers that are live at that moment. Covers then answers for a single renderer, while the
 * triangle total over Batches shows what the merged meshes really hold. The second test changes
 * boxes between updates, so the result depends on what earlier updates saw.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/StaticScenery.h"

namespace {

using engine::MeshRenderer;
using engine::StaticScenery;
using engine::Vec3;

class StaticSceneryTest : public ::testing::Test {
protected:
    engine::World world;
    StaticScenery scenery;
    engine::MaterialRef stone = std::make_shared<engine::Material>(engine::Color{0.5f, 0.5f, 0.5f, 1});
    engine::MaterialRef grass = std::make_shared<engine::Material>(engine::Color{0.2f, 0.7f, 0.2f, 1}, engine::ShaderKind::Unlit);

    // The position is local to the parent, so the wheel at {1, 0, 0} under the car at x = 2 stands
    // at world x = 3. No mesh is assigned here; the triangle counts below rely on all boxes
    // starting with equally large ones.
    MeshRenderer* Box(const char* name, Vec3 at, const engine::MaterialRef& material, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMaterial(material);
        return r;
    }
    // Collected afresh at each call, so a hidden or destroyed object drops out of the list the
    // next Update receives.
    std::vector<MeshRenderer*> Live() {
        std::vector<MeshRenderer*> live;
        for (MeshRenderer* r : world.FindAllComponents<MeshRenderer>())
            if (r->IsLive()) live.push_back(r);
        return live;
    }
    void Update() { scenery.Update(Live()); }
    // Counted from the batches themselves, so geometry left behind by a renderer that Covers no
    // longer reports would still show in the total.
    size_t MergedTriangles() const {
        size_t n = 0;
        for (const auto& b : scenery.Batches()) n += b.mesh->TriangleCount();
        return n;
    }
};

TEST_F(StaticSceneryTest, StillOpaqueSceneryMergesPerMaterialAndMovingThingsStayOut) {
    std::vector<MeshRenderer*> kerbs;
    // Odd i takes stone and even i grass, ten of each. With the stone wall that makes 11 stone and
    // 10 grass boxes: two batches, 21 boxes' worth of triangles.
    for (int i = 0; i < 20; ++i) kerbs.push_back(Box("Kerb", {float(i), 0, 3}, i % 2 ? stone : grass));
    engine::SceneObject* turned = world.CreateObject("Turned");
    turned->SetLocalRotation(engine::Quat::Euler(0, 90, 0));
    turned->SetLocalScale({2, 1, 1});
    MeshRenderer* wall = Box("Wall", {0, 0, 5}, stone, turned);

    MeshRenderer* car = Box("Car", {2, 0, 0}, stone);
    car->Owner()->AddComponent<engine::Rigidbody>();
    // The wheel has no Rigidbody of its own; it must stay out because its parent has one and would
    // carry it along.
    MeshRenderer* wheel = Box("Wheel", {1, 0, 0}, stone, car->Owner());
    MeshRenderer* outlined = Box("Outlined", {4, 0, 0}, stone);
    outlined->Owner()->AddComponent<engine::Outline>();
    MeshRenderer* caster = Box("Caster", {5, 0, 0}, stone);
    caster->castShadow = true;
    MeshRenderer* glass = Box("Glass", {6, 0, 0}, std::make_shared<engine::Material>(engine::Color{1, 1, 1, 0.5f}));
    // The glass has a material to itself, so setting the flag leaves the shared stone opaque.
    glass->GetMaterial()->transparent = true;

    Update();
    for (MeshRenderer* r : kerbs) EXPECT_TRUE(scenery.Covers(r));
    EXPECT_TRUE(scenery.Covers(wall));
    for (MeshRenderer* r : {car, wheel, outlined, caster, glass}) EXPECT_FALSE(scenery.Covers(r)) << r->Owner()->Name();
    ASSERT_EQ(scenery.Batches().size(), 2u) << "one mesh per look in this patch of ground";
    EXPECT_EQ(MergedTriangles(), 21 * wall->GetMesh()->TriangleCount());

    // The merged mesh holds the scenery where it stands in the world, turned and scaled.
    engine::Bounds expected;
    for (MeshRenderer* r : Live())
        if (scenery.Covers(r)) {
            const engine::Bounds b = engine::Bounds::Transformed(r->GetMesh()->Bounds(), r->Owner()->WorldMatrix());
            expected.Encapsulate(b.min);
            expected.Encapsulate(b.max);
        }
    engine::Bounds merged;
    for (const auto& b : scenery.Batches()) {
        merged.Encapsulate(b.bounds.min);
        merged.Encapsulate(b.bounds.max);
    }
    EXPECT_LT(Distance(merged.min, expected.min) + Distance(merged.max, expected.max), 1e-4f);
    const engine::Bounds wallBounds = engine::Bounds::Transformed(wall->GetMesh()->Bounds(), wall->Owner()->WorldMatrix());
    EXPECT_NEAR(wallBounds.Size().z, 2.0f, 1e-4f) << "the turned wall's scaled x runs along z";
}

TEST_F(StaticSceneryTest, WhatMovesChangesOrGoesLeavesTheMergedMeshes) {
    for (int i = 0; i < 10; ++i) Box("Kerb", {float(i), 0, 0}, stone);
    MeshRenderer* moved = Box("Moved", {20, 0, 0}, stone);
    MeshRenderer* hidden = Box("Hidden", {21, 0, 0}, stone);
    MeshRenderer* edited = Box("Edited", {22, 0, 0}, stone);
    MeshRenderer* recoloured = Box("Recoloured", {23, 0, 0}, stone);
    MeshRenderer* removed = Box("Removed", {24, 0, 0}, stone);
    Update();
    const size_t perBox = moved->GetMesh()->TriangleCount();
    ASSERT_EQ(MergedTriangles(), 15 * perBox);

    moved->Owner()->SetLocalPosition({20, 5, 0});
    hidden->Owner()->SetActive(false);
    edited->size = {2, 2, 2}; // rebuilds its described shape: another mesh
    recoloured->SetMaterial(grass);
    world.Destroy(removed->Owner());
    world.RunFrame(1.0f / 60);
    Update();
    for (MeshRenderer* r : {moved, hidden, edited}) EXPECT_FALSE(scenery.Covers(r)) << r->Owner()->Name();
    EXPECT_TRUE(scenery.Covers(recoloured)) << "a new material is merged with that material";
    // 15 boxes less the moved, hidden, edited and removed ones leaves 11. The recoloured box is
    // among them although it is the only grass one, so a single renderer is enough to be merged.
    EXPECT_EQ(MergedTriangles(), 11 * perBox);

    // What moved stays on its own; what was hidden comes back once shown.
    Update();
    // Nothing changed before this Update, so standing still for one update must not be enough to
    // merge a box again.
    EXPECT_FALSE(scenery.Covers(moved));
    EXPECT_FALSE(scenery.Covers(edited));
    hidden->Owner()->SetActive(true);
    Update();
    EXPECT_TRUE(scenery.Covers(hidden));
    EXPECT_EQ(MergedTriangles(), 12 * perBox);
}

} // namespace
