#include "GameWorld.h"
#include "ui/Button.h"

namespace {

class LanguageScreen : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("FirstScreen");
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
};

TEST_F(LanguageScreen, FirstLaunchWithoutATapContinuesInEnglish) {
    Seconds(3.9);
    EXPECT_EQ(ActiveScene(), "FirstScreen");
    EXPECT_FALSE(prefs().HasKey("DilAyari"));
    EXPECT_TRUE(world.FindByPath("Canvas/NativeAd")->activeSelf()) << "the native panel shows after a second";
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "Menu");
    const std::pair<const char*, int> expected[] = {{"DilAyari", 2}, {"kalite", 1}, {"kontrol", 2}, {"ilkekran", 1},
                                                    {"PlayAsCop", 1}, {"FPSsayaci", 0}, {"Koniler", 1}};
    for (auto [key, value] : expected) EXPECT_EQ(prefs().GetInt(key), value) << key;
}

TEST_F(LanguageScreen, APickedLanguageIsNotOverriddenByTheTimeout) {
    Frames(10);
    ASSERT_TRUE(world.FindByPath("Canvas/Turkce")->GetComponent<engine::Button>()->Click());
    Seconds(5);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(prefs().GetInt("DilAyari"), 1);
    EXPECT_EQ(prefs().GetInt("kalite"), 2);
    EXPECT_FALSE(prefs().HasKey("PlayAsCop")) << "only the English button picks the police car";
}

TEST_F(LanguageScreen, SecondLaunchMovesOnAfterFourSecondsWithoutWriting) {
    // A new world on the same store: the first launch's choices are there.
    prefs().SetInt("ilkacilis", 1);
    prefs().SetInt("ilkekran", 1);
    prefs().SetInt("DilAyari", 4);
    prefs().SetInt("kalite", 3);
    Load("FirstScreen");
    Seconds(3.9);
    EXPECT_EQ(ActiveScene(), "FirstScreen");
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(prefs().GetInt("DilAyari"), 4);
    EXPECT_EQ(prefs().GetInt("kalite"), 3);
    EXPECT_FALSE(prefs().HasKey("kontrol"));
}

} // namespace
