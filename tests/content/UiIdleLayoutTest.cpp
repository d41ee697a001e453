#include "engine/ui/UiSystem.h"
#include "tests/GameWorld.h"

namespace {

// The game's own screens, left alone once they have settled, lay nothing out and draw the same
// list: frame after frame only the comparisons that find nothing changed run.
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
    const uint64_t settled = ui.NodesPlaced(), drawn = ui.DrawListsMade();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(ui.NodesPlaced(), settled) << "nodes were laid out again with nothing on the screen changing";
    EXPECT_EQ(ui.DrawListsMade(), drawn) << "the draw list was made again with nothing on the screen changing";
}

INSTANTIATE_TEST_SUITE_P(Scenes, UiIdleLayout, ::testing::Values("Menu", "GameScene"));

} // namespace
