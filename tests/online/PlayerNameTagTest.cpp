// The name over another player's car: readable from afar, never a wall of letters up close.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "online/PlayerNameTag.h"

namespace {

TEST(PlayerNameTagSize, ShrinksAsTheCarComesCloseAndStaysFullSizeFarAway) {
    engine::World world;
    engine::SceneObject* camera = world.CreateObject("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::SceneObject* car = world.CreateObject("Golf-3 7");
    PlayerNameTag* tag = PlayerNameTag::Attach(*car, "34  GUEST 02");
    ASSERT_NE(tag, nullptr);

    const struct {
        float carZ; // metres in front of the camera
        float scale;
    } cases[] = {{2, 0.2f}, {10, 0.4f}, {25, 1.0f}, {80, 1.0f}};
    for (const auto& c : cases) {
        car->SetWorldPosition({0, 0, c.carZ});
        world.RunFrame(1.0f / 60.0f);
        EXPECT_NEAR(tag->Owner()->LocalScale().x, c.scale, 0.05f) << "car " << c.carZ << " m away";
    }
}

} // namespace
