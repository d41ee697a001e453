#include "GameWorld.h"
#include "ui/UiSystem.h"

namespace {

// The game's own screens, left alone once they have settled, lay nothing out: frame after
// frame only the comparisons that find nothing changed run, headless and drawn alike.
class UiIdleLayout : public GameWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(UiIdleLayout, SettledScreensPlaceNoNodes) {
    Load(GetParam());
    engine::UiSystem& ui = engine::UiSystem::Instance();
    const auto frame = [&] {
        Frames();
        ui.BuildDrawList();
    };
    for (int i = 0; i < 240; ++i) frame();
    ASSERT_EQ(ActiveScene(), GetParam());
    ASSERT_FALSE(ui.Nodes().empty());
    const uint64_t settled = ui.NodesPlaced();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(ui.NodesPlaced(), settled) << "nodes were laid out again with nothing on the screen changing";
}

INSTANTIATE_TEST_SUITE_P(Scenes, UiIdleLayout, ::testing::Values("Menu", "GameScene"));

} // namespace
