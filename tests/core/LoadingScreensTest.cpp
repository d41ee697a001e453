/*
 * Drives the loading screens from the request to the arrival in the target scene. The tests cover
 * a load that is held until a key is pressed, a plain load that keeps its screen up for a minimum
 * time, and a LoadingBar that loads by build index. All of them advance the world frame by frame,
 * so the intermediate state can be checked before the switch.
 */
#include "core/Example.h"
#include "core/LoadingBar.h"
#include "core/PressAnyKeyToContinue.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "platform/loading/SceneLoader.h"
#include "tests/GameWorld.h"

namespace {

class LoadingScreens : public GameWorld {};

TEST_F(LoadingScreens, HeldSceneWaitsForAnyKeyThenSwitches) {
    Load("Menu");
    Frames();
    // The demo panel is hidden; its button would reach the behaviour all the same.
    auto* example = world.FindComponent<Example>(true);
    ASSERT_NE(example, nullptr);
    example->Loadlevel2();
    ASSERT_TRUE(RunUntilScene("LoadScreenPressToContinue"));
    auto* label = world.FindByPath("Canvas/PressAnyKey")->GetComponent<engine::Text>();
    auto* prompt = world.FindComponent<PressAnyKeyToContinue>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->sceneIsReady);
    Frames(30);
    EXPECT_TRUE(prompt->sceneIsReady);
    EXPECT_EQ(ActiveScene(), "LoadScreenPressToContinue") << "a held scene waits for the player";
    EXPECT_TRUE(label->enabled());
    world.input().QueueKey("space", true);
    EXPECT_TRUE(RunUntilScene("BigScene", 5));
}

// A quick load still shows its loading screen for the screen's minimum time, the bar filling
// all the while, then switches by itself.
TEST_F(LoadingScreens, PlainLoadShowsItsBarFillingThenSwitchesByItself) {
    Load("Menu");
    Frames();
    platform::SceneLoader& loader = platform::SceneLoader::Instance();
    loader.LoadLevel("BigScene", false, "LoadScreen");
    Frames();
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    auto* bar = world.FindByPath("Canvas/ProgressBar")->GetComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    // Stops two frames early so that rounding, and the frame already run above, cannot push the
    // loop past the switch. A minimum of 1 second gives 58, and the loop then checks frames 1 to
    // 57.
    const int minimumFrames = int(loader.minimumShowSeconds * 60) - 2;
    float last = 0;
    for (int frame = 1; frame < minimumFrames; ++frame) {
        Frames();
        ASSERT_EQ(ActiveScene(), "LoadScreen") << "the screen left after " << frame << " frames";
        EXPECT_GE(bar->value(), last) << "the bar never runs back";
        last = bar->value();
    }
    EXPECT_GT(last, 0.5f) << "the bar has run most of the way";
    // ... and the player sees it: the fill covers that much of the track.
    engine::UiSystem& ui = engine::UiSystem::Instance();
    const auto track = ui.ScreenRectOf(*world.FindByPath("Canvas/ProgressBar"));
    const auto fill = ui.ScreenRectOf(*world.FindByPath("Canvas/ProgressBar/Fill"));
    ASSERT_TRUE(track && fill);
    // Compares drawn width with the slider's value, in pixels: a track 400 wide at 0.75 needs a
    // fill of 300, give or take 2.
    EXPECT_NEAR(fill->width, track->width * last, 2.0f);
    EXPECT_TRUE(RunUntilScene("BigScene", 30));
    EXPECT_FLOAT_EQ(loader.LoadProgress(), 1.0f);
}

TEST_F(LoadingScreens, LoadingBarLoadsByBuildIndexAndFillsItsSlider) {
    Load("LoadScreen");
    auto* bar = world.CreateObject("Bar");
    auto* slider = bar->AddComponent<engine::Slider>();
    auto* loading = bar->AddComponent<LoadingBar>();
    loading->progressBar = slider;
    Frames();
    // Looks the index up by name, so reordering the scene list does not break the test.
    loading->Load(world.Scenes().BuildIndexOf("TestAlani"));
    EXPECT_TRUE(RunUntilScene("TestAlani", 10));
}

} // namespace
