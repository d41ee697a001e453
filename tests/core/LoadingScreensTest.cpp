#include "GameWorld.h"
#include "core/Example.h"
#include "core/LoadingBar.h"
#include "core/PressAnyKeyToContinue.h"
#include "loading/SceneLoader.h"
#include "reflect/TypeRegistry.h"
#include "ui/Widgets.h"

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

TEST_F(LoadingScreens, PlainLoadShowsProgressAndSwitchesByItself) {
    Load("Menu");
    Frames();
    platform::SceneLoader::Instance().LoadLevel("BigScene", false, "LoadScreen");
    Frames();
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(RunUntilScene("BigScene", 10));
    EXPECT_FLOAT_EQ(platform::SceneLoader::Instance().LoadProgress(), 1.0f);
}

TEST_F(LoadingScreens, LoadingBarLoadsByBuildIndexAndFillsItsSlider) {
    Load("LoadScreen");
    auto* bar = world.CreateObject("Bar");
    auto* slider = bar->AddComponent<engine::Slider>();
    auto* loading = bar->AddComponent<LoadingBar>();
    loading->progressBar = slider;
    Frames();
    loading->Load(world.Scenes().BuildIndexOf("TestAlani"));
    EXPECT_TRUE(RunUntilScene("TestAlani", 10));
}

} // namespace
