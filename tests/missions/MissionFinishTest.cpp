/*
 * Checks a finish line by building a small GameScene from data, passing colliders straight to
 * FinishScript::OnZoneEnter and reading the outcome from the preferences, the panels, the reward
 * label and the log. Load must write the coins before it loads the scene, because the script takes
 * its copy of the balance, dahiliPara, as the run begins. The preferences outlast a scene load, so
 * a test that plays more than one run resets the keys it looks at.
 */
#include "core/Wallet.h"
#include "engine/ui/Text.h"
#include "missions/FinishScript.h"
#include "tests/missions/MissionTestKit.h"

namespace {

// A course's finish line: reward 250 coins, opens mission 5.
class FinishLine : public MissionWorld {
protected:
    FinishScript* Load(int coins = 500) {
        prefs().SetInt("DahiliPara", coins);
        engine::Json finish = {{"type", "FinishScript"}};
        WireWin(finish, 250, "gorevkilit5", 1);
        engine::Json objects = WinPanels();
        objects.push_back({{"name", "Finish"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, finish}}});
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("GameScene", {{"objects", objects}}));
        Frames();
        return world.FindComponent<FinishScript>();
    }
};

TEST_F(FinishLine, TheCarOrTheBallWinsTheMission) {
    for (const char* tag : {"Araba", "Top"}) {
        // The first pass leaves this key at 1, so without the reset the second tag would pass even
        // if it opened nothing.
        prefs().SetInt("gorevkilit5", 0);
        ForgetLog();
        FinishScript* finish = Load();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->dahiliPara, 500);
        EXPECT_TRUE(ShowsRunning());
        finish->OnZoneEnter(Touching(tag));
        EXPECT_TRUE(ShowsWin()) << tag;
        EXPECT_EQ(prefs().GetInt("gorevkilit5"), 1) << tag;
        EXPECT_EQ(Coins(), 750) << tag;
        EXPECT_EQ(world.FindByPath("Complete/Reward")->GetComponent<engine::Text>()->text, "+250") << tag;
        EXPECT_EQ(prefs().GetInt("PauseFirst"), 1) << tag;
        EXPECT_TRUE(LoggedLine("Finish Çizgisine Çarptı")) << tag;
    }
}

TEST_F(FinishLine, AnythingElseCrossingChangesNothing) {
    FinishScript* finish = Load();
    // Tags match whole and by case: a trailing space or a lower-case first letter is enough to
    // miss.
    for (const char* tag : {"Trafik Arabalar", "Untagged", "", "araba", "Araba ", "top", "TOP"})
        finish->OnZoneEnter(Touching(tag));
    EXPECT_TRUE(ShowsRunning());
    EXPECT_FALSE(prefs().HasKey("gorevkilit5"));
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(prefs().HasKey("PauseFirst"));
    EXPECT_FALSE(Logged("Finish"));
}

TEST_F(FinishLine, ARunPaysAndOpensTheNextMissionOnce) {
    FinishScript* finish = Load();
    finish->OnZoneEnter(Touching("Araba"));
    // Whatever happens to the key after the win, a later crossing does not write it again.
    prefs().SetInt("gorevkilit5", 7);
    finish->OnZoneEnter(Touching("Araba"));
    finish->OnZoneEnter(Touching("Top"));
    Frames();
    finish->OnZoneEnter(Touching("Araba"));
    EXPECT_EQ(Coins(), 750);
    EXPECT_EQ(prefs().GetInt("gorevkilit5"), 7);
    EXPECT_TRUE(ShowsWin());
    EXPECT_EQ(LoggedCount("Finish Çizgisine Çarptı"), 1);
}

TEST_F(FinishLine, CoinsEarnedDuringTheRunAreKept) {
    FinishScript* finish = Load(500);
    Wallet::Current().Earn(100, "a pick-up on the way");
    finish->OnZoneEnter(Touching("Araba"));
    // 500 at the start, 100 picked up and 250 won make 850. Paying onto the script's own copy
    // would give 750 and lose the pick-up.
    EXPECT_EQ(Coins(), 850);
    EXPECT_EQ(finish->dahiliPara, 500) << "the balance read at the start stays as it was";
}

TEST_F(FinishLine, AnExistingPauseMarkerIsLeftAsItIs) {
    prefs().SetInt("PauseFirst", 5);
    Load()->OnZoneEnter(Touching("Top"));
    EXPECT_EQ(prefs().GetInt("PauseFirst"), 5);
}

} // namespace
