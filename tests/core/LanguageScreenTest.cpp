/*
 * Checks how a language is chosen and how labels then use it. The LanguageScreen tests run
 * FirstScreen by tap or by its timeout of about four seconds and look at the stored settings and
 * the scene reached. The TranslatedLabel tests build small worlds of their own, where DilAyari has
 * to be stored before the label reads it. The SettingsLanguageTab test presses each settings
 * button and follows the scene load. DilAyari is the link between all of them: the buttons write
 * it and the labels read it.
 */
#include "engine/ui/Button.h"
#include "tests/GameWorld.h"

namespace {

class LanguageScreen : public GameWorld {
protected:
    // Loads the screen on an empty store, so a test that needs a later launch has to write its
    // settings and load the screen again.
    void SetUp() override {
        GameWorld::SetUp();
        Load("FirstScreen");
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, since the
    // cast alone would cut a product just under 234 down to 233. 3.9 s is 234 frames and 0.2 s is
    // 12, so the two together end at 4.1 s, just past the timeout.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
};

TEST_F(LanguageScreen, FirstLaunchWithoutATapContinuesInEnglish) {
    Seconds(3.9);
    EXPECT_EQ(ActiveScene(), "FirstScreen");
    EXPECT_FALSE(prefs().HasKey("DilAyari"));
    EXPECT_TRUE(world.FindByPath("Canvas/NativeAd")->activeSelf()) << "the native panel shows after a second";
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "NameScreen");
    // The scene's set-up stores 1 for kontrol, as FirstRunTest expects, so the 2 here has to come
    // from the English choice made by the timeout.
    const std::pair<const char*, int> expected[] = {{"DilAyari", 2}, {"kalite", 1}, {"kontrol", 2}, {"ilkekran", 1},
                                                    {"PlayAsCop", 1}, {"FPSsayaci", 0}, {"Koniler", 1}};
    for (auto [key, value] : expected) EXPECT_EQ(prefs().GetInt(key), value) << key;
}

TEST_F(LanguageScreen, APickedLanguageIsNotOverriddenByTheTimeout) {
    Frames(10);
    ASSERT_TRUE(world.FindByPath("Canvas/Turkce")->GetComponent<engine::Button>()->Click());
    // Runs well past the four-second mark. A timeout still pending after the tap would turn
    // DilAyari into 2 and add PlayAsCop.
    Seconds(5);
    EXPECT_EQ(ActiveScene(), "NameScreen");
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
    EXPECT_EQ(ActiveScene(), "NameScreen");
    EXPECT_EQ(prefs().GetInt("DilAyari"), 4);
    EXPECT_EQ(prefs().GetInt("kalite"), 3);
    EXPECT_FALSE(prefs().HasKey("kontrol"));
}

TEST_F(LanguageScreen, ALaterLaunchTapChangesOnlyTheLanguageAndMovesOnAtOnce) {
    const std::pair<const char*, int> settings[] = {{"ilkacilis", 1}, {"ilkekran", 1}, {"DilAyari", 4},
                                                    {"kalite", 3},    {"kontrol", 3},  {"Agaclar", 0},
                                                    {"FPSsayaci", 1}, {"PlayAsCop", 0}, {"DahiliPara", 4321}};
    // Each button, English too (the first launch's English also picks the police car).
    for (const char* button : {"Canvas/Ingilizce", "Canvas/Portekiz"}) {
        // Written again for each button, because the pass before left its own language in
        // DilAyari. Starting from 4 also makes both 2 and 6 a visible change.
        for (auto [key, value] : settings) prefs().SetInt(key, value);
        Load("FirstScreen");
        Frames(10);
        ASSERT_TRUE(world.FindByPath(button)->GetComponent<engine::Button>()->Click());
        Frames(2);
        EXPECT_EQ(ActiveScene(), "NameScreen") << button << ": the tap moves on without the wait";
        EXPECT_EQ(prefs().GetInt("DilAyari"), std::string(button) == "Canvas/Ingilizce" ? 2 : 6);
        for (auto [key, value] : settings) {
            // Compares as strings, since == on two const char pointers would compare addresses.
            if (std::string(key) != "DilAyari") {
                EXPECT_EQ(prefs().GetInt(key), value) << button << ": " << key;
            }
        }
    }
}

} // namespace

#include "core/DilSistemim1.h"

namespace {

TEST(TranslatedLabel, ShowsTheChosenLanguageAndKeepsItsTextOtherwise) {
    const std::pair<int, std::string> cases[] = {{0, "scene text"}, {1, "Oyna"}, {2, "Play"}, {3, "Spielen"},
                                                 {4, "Gioca"}, {5, "Jouer"}, {6, "Jogar"}, {7, "scene text"}};
    for (const auto& [language, shown] : cases) {
        engine::World world;
        world.Prefs().SetInt("DilAyari", language);
        engine::SceneObject* o = world.CreateObject("Label");
        auto* text = o->AddComponent<engine::Text>();
        text->text = "scene text";
        auto* label = o->AddComponent<DilSistemim1>();
        label->uiTextDosyasi = text;
        label->MetinTurkce = "Oyna";
        label->MetinIngilizce = "Play";
        label->MetinAlmanca = "Spielen";
        label->MetinItalyanca = "Gioca";
        label->MetinFransizca = "Jouer";
        label->MetinPortekizce = "Jogar";
        // Filled in as well, yet no language from 0 to 7 is expected to show it; 0 and 7 leave the
        // scene's text alone.
        label->MetinRusca = "Играть";
        world.RunFrame(1.0f / 60);
        EXPECT_EQ(text->text, shown) << language;
    }
}

// A panel opened mid-level shows its labels in the player's language from the moment it is on,
// not a frame later; a sign in the world is translated like a label.
TEST(TranslatedLabel, APanelShownLaterAndASignSpeakTheChosenLanguageAtOnce) {
    engine::World world;
    world.Prefs().SetInt("DilAyari", 3);
    engine::SceneObject* panel = world.CreateObject("Panel");
    engine::SceneObject* title = world.CreateObject("Title", panel);
    auto* text = title->AddComponent<engine::Text>();
    text->text = "PAUSED";
    auto* label = title->AddComponent<DilSistemim1>();
    label->uiTextDosyasi = text;
    label->MetinIngilizce = "PAUSED";
    label->MetinAlmanca = "PAUSE";
    panel->SetActive(false);
    engine::SceneObject* board = world.CreateObject("Board");
    auto* sign = board->AddComponent<engine::TextMesh>();
    sign->text = "FINISH";
    auto* signLabel = board->AddComponent<DilSistemim1>();
    signLabel->textMesh = sign;
    signLabel->MetinIngilizce = "FINISH";
    signLabel->MetinAlmanca = "ZIEL";
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(sign->text, "ZIEL");
    EXPECT_EQ(text->text, "PAUSED") << "a hidden label waits to be shown";
    panel->SetActive(true);
    // No frame runs between SetActive and this check, so the translation has to happen inside the
    // activation itself.
    EXPECT_EQ(text->text, "PAUSE") << "the first frame drawn with the panel must read German";
}

// The level grid's cells write their number after the word in the player's language.
TEST(TranslatedLabel, AFilledInLabelTakesItsWordInTheChosenLanguage) {
    const std::pair<int, std::string> cases[] = {{0, "LEVEL"}, {1, "BÖLÜM"}, {4, "LIVELLO"}, {9, "LEVEL"}};
    for (const auto& [language, shown] : cases) {
        engine::World world;
        world.Prefs().SetInt("DilAyari", language);
        auto* word = world.CreateObject("Label")->AddComponent<DilSistemim>();
        word->MetinIngilizce = "LEVEL";
        word->MetinTurkce = "BÖLÜM";
        word->MetinItalyanca = "LIVELLO";
        // Asked directly, without running a frame. The argument is the fallback: 9 has no word of
        // its own and gives back LEVEL.
        EXPECT_EQ(word->Chosen("LEVEL"), shown) << language;
    }
}

} // namespace

#include "core/DilSecimi.h"

namespace {

class SettingsLanguageTab : public GameWorld {};

TEST_F(SettingsLanguageTab, EachButtonStoresItsLanguageAndReloadsTheScene) {
    const std::pair<void (*)(DilSecimi&), int> buttons[] = {
        {[](DilSecimi& d) { d.TurkceButon(); }, 1},    {[](DilSecimi& d) { d.IngilizceButon(); }, 2},
        {[](DilSecimi& d) { d.AlmancaButon(); }, 3},   {[](DilSecimi& d) { d.ItalyancaButon(); }, 4},
        {[](DilSecimi& d) { d.FransizcaButon(); }, 5}, {[](DilSecimi& d) { d.PortekizButon(); }, 6}};
    for (const auto& [press, language] : buttons) {
        // Starts each pass away from Menu; otherwise the scene reached by the button before would
        // satisfy the check.
        Load("BigScene");
        auto* tab = world.CreateObject("LanguageTab")->AddComponent<DilSecimi>();
        tab->YuklenecekScene = "Menu";
        press(*tab);
        Frames();
        EXPECT_EQ(prefs().GetInt("DilAyari"), language);
        EXPECT_EQ(ActiveScene(), "Menu") << language;
    }
}

} // namespace
