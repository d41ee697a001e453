/*
 * Presses the mode buttons of the real menu scene and checks the choice they leave in the player
 * preferences, from which GameContext::LobbyName also takes its answer. The fixture loads the menu
 * and opens its career page; a test then presses buttons by object path and reads the preferences
 * back. Some buttons only write, while others also request a scene, and that switch needs frames
 * to run before the active scene can be checked.
 */
#include "career/LevelSelection.h"
#include "core/GameContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Widgets.h"
#include "tests/GameWorld.h"

namespace {

class ModeButtons : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        OpenMenu();
        // Found once, in the menu loaded here. OpenMenu does not refresh it, so a test that
        // reloads the menu has to look the component up again before using it.
        selection = world.FindComponent<LevelSelection>();
        ASSERT_NE(selection, nullptr) << "the menu carries the level selection";
    }
    // The menu, on its career page, where the mode buttons are.
    void OpenMenu() {
        Load("Menu");
        Frames();
        ASSERT_TRUE(world.FindByPath("Canvas/AnaMenu1/Career")->GetComponent<engine::Button>()->Click());
    }
    // Presses the menu button that is bound to the mode, as a player would.
    void Press(const std::string& button) {
        auto* o = world.FindByPath("Canvas/LevelSelection/" + button);
        ASSERT_NE(o, nullptr) << button;
        ASSERT_TRUE(o->GetComponent<engine::Button>()->Click()) << button;
    }
    LevelSelection* selection = nullptr;
};

TEST_F(ModeButtons, StartCareerPicksTheLevelAfterTheLastFinishedOne) {
    struct Case {
        std::optional<int> finished;
        int before;
        int expected;
    };
    const Case cases[] = {
        {std::nullopt, 4, 0}, // nothing finished yet, or only level 0: level 0 again
        {0, 0, 1},
        {5, 0, 6},
        {19, 0, 20}, // one past the last level: the level start shows none
        {20, 7, 7},  // a finished career keeps the selection
    };
    for (const Case& c : cases) {
        // Both start at values the button must change, so the zeros expected below prove a write
        // and not a default.
        prefs().SetInt("GameplayType", 2);
        prefs().SetInt("isMultiplayer", 1);
        prefs().SetInt("current_selected_level0", c.before);
        // The nullopt case has to stay first: it needs the key to be absent, and each later case
        // leaves it set.
        if (c.finished) prefs().SetInt("FinishedLvl0", *c.finished);
        Press("StartCareer");
        EXPECT_EQ(prefs().GetInt("current_selected_level0"), c.expected) << "finished " << c.finished.value_or(-1);
        EXPECT_EQ(prefs().GetInt("GameplayType"), 0);
        EXPECT_EQ(prefs().GetInt("isMultiplayer"), 0);
        EXPECT_FALSE(world.Scenes().HasPendingSwitch()) << "starting the career loads nothing";
    }
}

TEST_F(ModeButtons, FreeRideButtonsWriteTheirContextAndLoadNothing) {
    Press("StartFreeRideMulti");
    EXPECT_EQ(prefs().GetInt("GameplayType"), 2);
    EXPECT_EQ(prefs().GetInt("isMultiplayer"), 1);
    EXPECT_EQ(GameContext::LobbyName(), "FreeRide");
    Press("StartFreeRide");
    EXPECT_EQ(prefs().GetInt("isMultiplayer"), 0);
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
}

TEST_F(ModeButtons, MegaRampOnlineJoinsTheLobbyOfTheNextLevelThroughTheLoadingScene) {
    prefs().SetInt("FinishedLvl0", 5);
    Press("StartMegaRampMulti");
    EXPECT_EQ(prefs().GetInt("GameplayType"), 0);
    EXPECT_EQ(prefs().GetInt("isMultiplayer"), 1);
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 6);
    EXPECT_EQ(GameContext::LobbyName(), "Ramp6");
    Frames();
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(ModeButtons, MegaRampOnlineWithoutAFinishedLevelStartsAtZeroWithNoUpperBound) {
    Press("StartMegaRampMulti");
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 0);
    prefs().SetInt("FinishedLvl0", 25);
    // Called directly with 25 finished, which gives 26. StartCareer would have kept the selection
    // from 20 on, so the two must not share that limit.
    selection->StartMegaRampMulti();
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 26);
}

TEST_F(ModeButtons, PoliceAndRacerChoicesLoadTheGameScene) {
    for (auto [button, cop] : {std::pair{"PlayAsCop", 1}, std::pair{"PlayAsRacer", 0}}) {
        // The round before ended in the game scene, which has no such buttons.
        OpenMenu();
        Press(button);
        EXPECT_EQ(prefs().GetInt("PlayAsCop"), cop) << button;
        Frames();
        EXPECT_EQ(ActiveScene(), "LoadScreen") << button;
        EXPECT_TRUE(RunUntilScene("GameScene")) << button;
    }
}

TEST_F(ModeButtons, SetGameplayTypeEndsOnlinePlayButLeavesThatWriteUnsaved) {
    // Going online first sets isMultiplayer to 1, so the 0 below comes from the parking button.
    Press("StartFreeRideMulti");
    Press("ParkingLevels");
    EXPECT_EQ(prefs().GetInt("GameplayType"), 1);
    EXPECT_EQ(selection->gameplayType, 1);
    EXPECT_EQ(prefs().GetInt("isMultiplayer"), 0);
    EXPECT_TRUE(prefs().HasUnsavedChanges()) << "isMultiplayer waits for the next save";
}

TEST_F(ModeButtons, ContextStaysInForceUntilOverwritten) {
    Press("PlayAsCop");
    ASSERT_TRUE(RunUntilScene("GameScene"));
    OpenMenu();
    Press("StartCareer");
    EXPECT_EQ(prefs().GetInt("PlayAsCop"), 1) << "the police choice carries into the career";
}

TEST(Lobby, NamesFollowTheGameContext) {
    engine::World world;
    auto& prefs = world.Prefs();
    prefs.SetInt("current_selected_level0", 6);
    prefs.SetInt("current_selected_level1", 3);
    // Types 0 and 1 each append the level of their own key; 6 and 3 differ so that a mixed-up key
    // shows. An unknown type such as 7 falls back to the free ride lobby.
    const std::pair<int, std::string> cases[] = {{0, "Ramp6"}, {1, "Parking3"}, {2, "FreeRide"}, {7, "FreeRide"}};
    for (const auto& [type, lobby] : cases) {
        prefs.SetInt("GameplayType", type);
        EXPECT_EQ(GameContext::LobbyName(), lobby) << type;
    }
}

} // namespace
