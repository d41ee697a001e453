/*
 * Checks what the store holds after FirstScreen opens on a new installation and on later launches,
 * and how numbered preference keys are spelled. The FirstRun tests fill the store first, then load
 * the scene or add the set-up component, run some frames and read the store back; the ilkacilis
 * key is what tells a later launch from the first. The KeySchema test needs no world, since it
 * compares built strings alone.
 */
#include "career/CareerKeys.h"
#include "core/PrefsKeys.h"
#include "core/ilkBaslangicKod.h"
#include "garage/CustomizationKeys.h"
#include "tests/GameWorld.h"

namespace {

class FirstRun : public GameWorld {};

TEST_F(FirstRun, FreshInstallationGetsTheStartingValuesOnce) {
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 0) << "a fresh store reads 0 before the set-up runs";
    Load("FirstScreen");
    Frames();
    const std::pair<const char*, int> expected[] = {
        {"ilkacilis", 1},          {"DahiliPara", 1000},      {"GOLF1SatinAlindimi", 1}, {"GOLF2SatinAlindimi", 0},
        {"GOLF22SatinAlindimi", 0}, {"GOLF7SatinAlindimi", 0}, {"ArabaSatinAlindimi", 0}, {"ArabaSatinSecildimi", 0},
        {"reklamkaldir", 0},       {"currentSelectedCar", 1}, {"kalite", 1},             {"kontrol", 1},
        {"TrafikSistemi", 1},      {"Agaclar", 1},            {"Masalar", 1},            {"TrafikTabelalari", 1},
        {"Koniler", 1},            {"SokakLamba", 1},         {"gorevkilit1", 1},        {"gorevkilit30", 1},
    };
    for (auto [key, value] : expected) {
        EXPECT_TRUE(prefs().HasKey(key)) << key;
        EXPECT_EQ(prefs().GetInt(key), value) << key;
    }
    // Keys 1 and 30 were found above, so the absence of 0 and 31 pins both ends of the range.
    EXPECT_FALSE(prefs().HasKey("gorevkilit31"));
    EXPECT_FALSE(prefs().HasKey("gorevkilit0"));
    EXPECT_FALSE(prefs().HasKey("GOLF1Sec")) << "no car is selected explicitly on a first run";
}

TEST_F(FirstRun, SecondLaunchLeavesTheStoreAsThePlayerLeftIt) {
    prefs().SetInt("ilkacilis", 1);
    prefs().SetInt("DahiliPara", 4321);
    prefs().SetInt("GOLF3SatinAlindimi", 1);
    prefs().SetInt("kalite", 3);
    Load("FirstScreen");
    Frames(5);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 4321);
    EXPECT_EQ(prefs().GetInt("GOLF3SatinAlindimi"), 1);
    EXPECT_EQ(prefs().GetInt("kalite"), 3);
    // The store was never given this key, so its absence shows that the set-up wrote nothing,
    // which the kept values alone would not prove.
    EXPECT_FALSE(prefs().HasKey("gorevkilit1"));
    engine::SceneObject* setUp = world.FindByName("IlkAcilisKodu", true);
    ASSERT_NE(setUp, nullptr);
    EXPECT_FALSE(setUp->activeSelf()) << "the set-up object switches itself off on a later launch";
}

TEST_F(FirstRun, ASetUpLeftActiveOnALaterLaunchStillWritesNothing) {
    // A scene that forgets the set-up's reference to its own object must not cost the coins.
    prefs().SetInt("ilkacilis", 1);
    prefs().SetInt("DahiliPara", 4321);
    prefs().SetInt("kontrol", 3);
    world.CreateObject("SetUp")->AddComponent<ilkBaslangicKod>();
    Frames(3);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 4321);
    EXPECT_EQ(prefs().GetInt("kontrol"), 3);
    EXPECT_FALSE(prefs().HasKey("gorevkilit1"));
}

TEST(KeySchema, DynamicKeysArePrefixAndPlainNumber) {
    // The number follows the prefix unpadded and with its sign, so -1 gives level-1. With two
    // numbers the car id comes last: (3, 2) is item 3 for car 2.
    const std::pair<std::string, std::string> cases[] = {
        {Keys::CurrentSelectedLevel(1), "current_selected_level1"},
        {Keys::CurrentSelectedLevel(-1), "current_selected_level-1"},
        {CareerKeys::FinishedLvl(0), "FinishedLvl0"},
        {CareerKeys::LevelLocked("A", 19), "A_level_locked_19"},
        {CareerKeys::LevelStars("B", 0), "B_level_stars_0"},
        {Keys::GorevKilit(30), "gorevkilit30"},
        {CustomizationKeys::CarColor(7), "CarColor_7"},
        {CustomizationKeys::CarSuspensionRear(0), "CarSuspensionRear_0"},
        {CustomizationKeys::CarWheelsUnlocked(3, 2), "CarWheelsUnlocked_3_CarId_2"},
        {CustomizationKeys::CarSpoilersUnlocked(10, 0), "CarSpoilersUnlocked_10_CarId_0"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
    // Ties the fixed constant to the builder: both must read A_level_locked_19, or code using one
    // would miss what the other stored.
    EXPECT_STREQ(CareerKeys::AllMegaRampLevelsUnlocked, CareerKeys::LevelLocked("A", 19).c_str());
}

} // namespace
