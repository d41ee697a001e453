/*
 * Checks when a Ref stops leading to its target: after a deferred destroy, after many new objects
 * have been made, and after a scene switch. Each test takes Refs to live objects or components,
 * ends some of them through the world and reads the Refs again. World::Destroy just queues the
 * work, so the tests that use it run a frame before they expect an empty Ref.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestKit.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

class HandleTest : public EngineTest {};

TEST_F(HandleTest, RefsReadAsNoneOnceTheDeferredDestroyHasRun) {
    HookProbe* probe = SpawnProbe("Truck");
    SceneObject* truck = probe->Owner();
    SceneObject* trailer = world.CreateObject("Trailer", truck);
    Ref<SceneObject> truckRef = truck, trailerRef = trailer;
    Ref<HookProbe> probeRef = probe;
    Ref<engine::Behaviour> asBehaviour = probeRef;

    // Destroying the parent takes the child and the components with it, which is why all four Refs
    // are expected to empty together.
    world.Destroy(truck);
    // Still there for the rest of the frame.
    EXPECT_EQ(truckRef.Get(), truck);
    EXPECT_EQ(probeRef.Get(), probe);
    world.RunFrame(1 / 60.0f);
    EXPECT_FALSE(truckRef);
    EXPECT_FALSE(trailerRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBehaviour);
    EXPECT_EQ(truckRef.Get(), nullptr);
    EXPECT_TRUE(truckRef == nullptr);
}

TEST_F(HandleTest, ReusedSlotsNeverReviveAnOldRef) {
    Ref<SceneObject> old = world.CreateObject("Old");
    Ref<HookProbe> oldProbe = old->AddComponent<HookProbe>();
    world.Destroy(old.Get());
    world.RunFrame(1 / 60.0f);
    std::vector<Ref<SceneObject>> fresh;
    // Two hundred newcomers make it likely that the freed storage is handed out again; a Ref that
    // compared nothing but a position would then wake up pointing at a stranger.
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = world.CreateObject("New " + std::to_string(i));
        o->AddComponent<HookProbe>();
        fresh.emplace_back(o);
    }
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldProbe);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(fresh[size_t(i)]->Name(), "New " + std::to_string(i));
}

TEST_F(HandleTest, SceneUnloadClearsRefsToItsObjectsButNotToPersistentOnes) {
    ASSERT_TRUE(Load("Start", R"({"objects": [{"name": "Track", "children": [{"name": "Cone",
        "components": [{"type": "HookProbe"}]}]}, {"name": "Player"}]})"));
    Ref<SceneObject> cone = Find("Track/Cone"), player = Find("Player");
    Ref<HookProbe> coneProbe = cone->GetComponent<HookProbe>();
    // Has to come before the next load: it moves Player into the persistent scene, out of the one
    // that Garage replaces.
    world.MarkPersistent(player.Get());
    ASSERT_TRUE(Load("Garage", R"({"objects": []})"));
    // No frame runs in between, so the old scene's objects must be gone by the time Load returns.
    EXPECT_FALSE(cone);
    EXPECT_FALSE(coneProbe);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->OwnerScene(), &world.PersistentScene());
}

} // namespace
} // namespace enginetest
