/*
 * Exercises the main menu, the plate and name entry and a handful of small behaviours. The menu
 * tests build a scene from the reflected fields of AnaMenu, call its handlers directly and compare
 * panel visibility, stored settings, log lines and pending scene switches. The plate and name
 * tests fill the fields of a component before switching its object on, then confirm the input and
 * compare the stored text with the cleaned text on the labels. The remaining tests switch objects
 * on and run time forward. Preferences carry over between steps of a test, so each step sets the
 * keys it depends on.
 */
#include <regex>

#include "core/AnaMenu.h"
#include "core/AutoHide.h"
#include "core/AutoIncreaseSlider.h"
#include "core/Isim.h"
#include "core/OyunModuSecimi.h"
#include "core/Plaka.h"
#include "core/PlayerText.h"
#include "core/SceneObjectExtensions.h"
#include "core/reklamkaldir.h"
#include "engine/app/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Widgets.h"
#include "garage/CarCustomization.h"
#include "tests/core/MenuTestKit.h"

namespace {

using engine::SceneObject;

// The menu with every panel it switches, each a plain hidden object, loaded from scene data
// the way the real menu is, so every field name is the one the data uses.
class MainMenu : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        LoadMenu();
    }
    // Builds the scene from reflection, so a panel field added to AnaMenu gets its object here
    // without a change to the test. The field Market, for example, becomes a hidden child named
    // Market and the reference Menu/Market. Calling it again replaces the scene and points menu at
    // the new component, so pointers to panels must not be kept across calls.
    void LoadMenu() {
        engine::Json component = {{"type", "AnaMenu"}};
        engine::Json children = engine::Json::array();
        for (const engine::FieldInfo& field : engine::TypeRegistry::Get().Find("AnaMenu")->fields) {
            children.push_back({{"name", field.name}, {"active", false}});
            component[field.name] = {{"ref", "Menu/" + field.name}};
        }
        const engine::Json scene = {
            {"objects", {{{"name", "Menu"}, {"components", {component}}, {"children", children}}}}};
        // ASSERT macros return from the enclosing function, which therefore has to return void;
        // they do not end the test that called it.
        ASSERT_TRUE(world.Scenes().LoadSceneFromData("MenuSnippet", scene));
        Frames();
        menu = world.FindComponent<AnaMenu>();
        ASSERT_NE(menu, nullptr);
    }
    SceneObject* P(const std::string& name) { return world.FindByPath("Menu/" + name); }
    // Reads the panel's own switch, whatever the state of its parents.
    bool Shown(const std::string& name) { return P(name)->activeSelf(); }
    void Flags(int bought, int selected) {
        prefs().SetInt("ArabaSatinAlindimi", bought);
        prefs().SetInt("ArabaSatinSecildimi", selected);
    }

    AnaMenu* menu = nullptr;
};

TEST_F(MainMenu, PlayButtonsLoadOnlyWithACarBoughtAndSelectedAndSayWhatIsMissing) {
    struct Case {
        int bought, selected;
        bool loads, notSelectedLine, notBoughtLine;
    };
    // A load needs both flags, and every other combination opens the ArabaSecmedin panel instead.
    // The two log lines are not simply the negated flags: with bought 0 and selected 1 only the
    // not-bought line appears, while 0 and 0 gives both.
    const Case cases[] = {
        {1, 1, true, false, false},
        {1, 0, false, true, false}, // bought but never selected
        {0, 1, false, false, true},
        {0, 0, false, true, true}, // a fresh installation: both reasons
    };
    const std::pair<void (AnaMenu::*)(), std::string> buttons[] = {{&AnaMenu::Basla, "GameScene"},
                                                                   {&AnaMenu::TestAlanii, "TestAlani"}};
    for (const auto& [press, target] : buttons)
        for (const Case& c : cases) {
            SCOPED_TRACE(target + " bought " + std::to_string(c.bought) + " selected " + std::to_string(c.selected));
            // A case that loads leaves this scene, and a refused one leaves a panel open, so each
            // case starts from a new menu. The log is cleared too, or a line from an earlier case
            // would count for this one.
            LoadMenu();
            ForgetLog();
            // Starts at 1 so that the 0 checked below has to be written by the button.
            prefs().SetInt("GorevSistemi", 1);
            prefs().SetInt("currentSelectedCar", 1);
            Flags(c.bought, c.selected);
            (menu->*press)();
            EXPECT_EQ(prefs().GetInt("GorevSistemi"), 0) << "a play button always means free play";
            EXPECT_EQ(Shown("Loading"), c.loads);
            EXPECT_EQ(Shown("ArabaSecmedin"), !c.loads);
            EXPECT_EQ(Logged("Araba secilmedi"), c.notSelectedLine);
            EXPECT_EQ(Logged("Araba Satın Alınmadı"), c.notBoughtLine);
            Frames(2);
            EXPECT_EQ(ActiveScene(), c.loads ? target : "MenuSnippet");
        }
}

TEST_F(MainMenu, MissionsListOpensOnlyWithACar) {
    for (SceneObject* o : {P("GarajAC"), P("AnaMenu1"), P("AyarlarMenu"), P("Market")}) o->SetActive(true);
    // A car bought but not selected: the list must stay closed and the open panels must stay as
    // they were, apart from the warning.
    Flags(1, 0);
    menu->GoreveMenusuAc();
    EXPECT_FALSE(Shown("GorevlerMenu"));
    EXPECT_TRUE(Shown("AnaMenu1"));
    EXPECT_TRUE(Shown("ArabaSecmedin"));
    EXPECT_TRUE(Logged("Araba secilmedi"));
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());

    Flags(1, 1);
    // Closes the warning left by the refused try before the button is pressed again with both
    // flags set.
    menu->ArabaSecmedinPanelButon();
    menu->GoreveMenusuAc();
    EXPECT_TRUE(Shown("GorevlerMenu"));
    for (const char* hidden : {"GarajAC", "AnaMenu1", "AyarlarMenu", "Market", "ArabaSecmedin"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_FALSE(world.Scenes().HasPendingSwitch()) << "the missions list is a panel, not a scene";
}

TEST_F(MainMenu, PanelSwitchesFollowTheirTable) {
    const char* columns[] = {"Market",           "GarajAC",     "AyarlarMenu", "AnaMenu1", "GorevlerMenu",
                             "ArabaSecimMenusu", "GarajAcMenu", "YetersizParaPanel"};
    // 1 shown, 0 hidden, -1 left as it was.
    const std::pair<void (AnaMenu::*)(), std::array<int, 8>> rows[] = {
        {&AnaMenu::MarketiAc, {1, 0, 0, 0, 0, 0, 0, 0}},       {&AnaMenu::ArabaSecimPaneli, {0, 0, 0, 0, 0, 1, 0, -1}},
        {&AnaMenu::ModifiyeAC, {0, 0, 0, 0, 0, 0, 0, -1}},     {&AnaMenu::GarajiAC, {0, 0, 0, 0, 0, 0, 1, -1}},
        {&AnaMenu::AyarlarAc, {0, 0, 1, 0, 0, 0, 0, -1}},      {&AnaMenu::Geri, {0, 0, 0, 1, 0, 0, 0, 0}},
        {&AnaMenu::BackToCarSelect, {0, 1, 0, 0, 0, 0, 1, 0}},
    };
    // Each row runs twice, from all panels hidden and from all shown. A single start could not
    // tell a panel that was set from one that happened to be right already. A -1 passes only if
    // the panel keeps both starts: after ArabaSecimPaneli, YetersizParaPanel is hidden in the
    // first run and shown in the second.
    for (size_t r = 0; r < std::size(rows); ++r)
        for (bool before : {false, true}) {
            for (const char* c : columns) P(c)->SetActive(before);
            (menu->*rows[r].first)();
            for (size_t c = 0; c < 8; ++c) {
                const int want = rows[r].second[c];
                EXPECT_EQ(Shown(columns[c]), want < 0 ? before : want == 1)
                    << "row " << r << ", " << columns[c] << ", before " << before;
            }
        }
    // A panel that was not set would be logged instead of switched, so this confirms that every
    // handler in the table found its references.
    EXPECT_FALSE(Logged("is not set"));
}

TEST_F(MainMenu, BackButtonsHideTheCarPanelsAndPutTheSavedLookBack) {
    // The displayed car, previewing an unbought paint.
    SceneObject* car = Object("Car");
    SceneObject* body = Panel("Body", true, car);
    body->AddComponent<engine::MeshRenderer>()->SetColor({1, 0, 0, 1});
    auto* look = car->AddComponent<CarCustomization>();
    look->CarBodyColor = body;
    car->SetActive(true);
    // The saved paint is blue while the body shows red, so the colour on the material tells which
    // of the two is in force.
    prefs().SetColor("CarColor_0", {0, 0, 1, 1});
    Frames();

    const char* perCar[] = {"ArabaUIAc1", "ArabaUIAc2", "ArabaUIAc22", "ArabaUIAc3",
                            "ArabaUIAc4", "ArabaUIAc5", "ArabaUIAc6", "ArabaUIAc7"};
    const char* subPanels[] = {"MiniSubCateg",      "BodyPaintMini", "WheelsPaintMini", "WindowsPaintMini",
                               "StickersPaintMini", "EngineMini",    "SuspensionMini",  "SpoilersMini"};
    // Both buttons close the per-car panels and restore the paint, but only BackToCarSelect closes
    // the sub-panels; Geri leaves them open. Everything is opened and the body painted red again
    // on each pass, because the pass before has already undone that.
    for (bool toCarSelect : {false, true}) {
        for (const char* p : perCar) P(p)->SetActive(true);
        for (const char* p : subPanels) P(p)->SetActive(true);
        body->GetComponent<engine::MeshRenderer>()->SetColor({1, 0, 0, 1});
        if (toCarSelect) menu->BackToCarSelect();
        else menu->Geri();
        for (const char* p : perCar) EXPECT_FALSE(Shown(p)) << p;
        for (const char* p : subPanels) EXPECT_EQ(Shown(p), !toCarSelect) << p;
        EXPECT_EQ(body->GetComponent<engine::MeshRenderer>()->GetMaterial(0)->color(), (engine::Color{0, 0, 1, 1}))
            << "the saved paint is back after " << (toCarSelect ? "BackToCarSelect" : "Geri");
    }
}

TEST_F(MainMenu, TabsShowOneMemberOfTheirGroup) {
    const std::vector<std::string> settings = {"GrafikAyari", "PerformansAyari", "KontrolAyari", "DilAyari"};
    const std::vector<std::string> customization = {"RenkModifiyesi", "PlakaModifiyesi", "SpoilerModifiyesi"};
    const std::tuple<void (AnaMenu::*)(), std::string, const std::vector<std::string>*> tabs[] = {
        {&AnaMenu::Grafik, "GrafikAyari", &settings},          {&AnaMenu::Performans, "PerformansAyari", &settings},
        {&AnaMenu::Kontrol, "KontrolAyari", &settings},        {&AnaMenu::Dil, "DilAyari", &settings},
        {&AnaMenu::ModifiyeRenk, "RenkModifiyesi", &customization},
        {&AnaMenu::ModifiyePlaka, "PlakaModifiyesi", &customization},
        {&AnaMenu::ModifiyeSpoiler, "SpoilerModifiyesi", &customization},
    };
    for (const auto& [press, shown, group] : tabs) {
        // Shows both groups first, so a tab has to hide the rest of its own group and any reach
        // into the other one is noticed. After Kontrol, only KontrolAyari is left of the four
        // settings panels, while all three customization panels stay on.
        for (const auto& p : settings) P(p)->SetActive(true);
        for (const auto& p : customization) P(p)->SetActive(true);
        (menu->*press)();
        for (const auto& member : *group) EXPECT_EQ(Shown(member), member == shown) << shown << ": " << member;
        // The group is told by the address of its vector, so tabs has to point at these two
        // objects and not at copies.
        const auto& other = group == &settings ? customization : settings;
        for (const auto& p : other) EXPECT_TRUE(Shown(p)) << "the other group is left alone: " << p;
    }
}

TEST_F(MainMenu, AboutQuitAndTheTurningSky) {
    menu->HakkindaAc();
    EXPECT_TRUE(Shown("Hakkinda"));
    menu->HakkindaKapat();
    EXPECT_FALSE(Shown("Hakkinda"));

    // The quit flag is static and outlives a test's world. It is cleared before the press so that
    // an old request cannot pass the check, and cleared after it so that later tests do not see
    // this one.
    engine::Application::ResetQuit();
    menu->Cikis();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();

    auto* sky = world.CreateObject("Sky")->AddComponent<engine::RenderSettings>();
    Seconds(3);
    // The sky turns half a degree per second of world time, so 3 seconds give at least 1.5. The
    // lower bound below rules out a match where clock and rotation both stand at 0.
    EXPECT_NEAR(sky->skyMaterial->GetFloat("_Rotation"), float(world.time().time) * 0.5f, 1e-4f);
    EXPECT_GT(sky->skyMaterial->GetFloat("_Rotation"), 1.4f);
}

TEST_F(MainMenu, AnUnsetPanelIsLoggedNotFatal) {
    // Empties the reference as a scene would that never filled it. The handler has to log the
    // panel's name and carry on with the other panels.
    menu->Market.Reset();
    menu->MarketiAc();
    EXPECT_TRUE(Logged("panel Market is not set"));
    EXPECT_FALSE(Shown("GarajAC")) << "the rest of the row still applies";
}

// ---- Plate and name -------------------------------------------------------------------------

class PlateAndName : public MenuWorld {
protected:
    // Builds a plate with its labels, input and popup, and switches it on only after the fields
    // are filled, because it reads them once it is active. The popup starts hidden, so seeing it
    // open means the plate opened it. Each call points the members at the newest plate; without a
    // popup, the popup member keeps its former value.
    Plaka* MakePlate(bool withPopup = true) {
        SceneObject* o = Object("Plate");
        plate = o->AddComponent<Plaka>();
        auto label = [&](const char* name) { return Panel(name, true, o)->AddComponent<engine::Text>(); };
        plate->PlakaGoster = shown1 = label("PlakaGoster");
        plate->PlakaGoster2 = shown2 = label("PlakaGoster2");
        plate->PlayerName = label("PlayerName");
        input = Panel("Input", true, o)->AddComponent<engine::InputField>();
        plate->PlakaVarible = input;
        if (withPopup) plate->PlakaPopup = popup = Panel("Popup", false, o);
        o->SetActive(true);
        Frames();
        return plate;
    }
    // Joins the three labels so that one comparison covers them all and a failure shows which one
    // differs.
    std::string Labels() {
        return shown1->text + "|" + shown2->text + "|" + plate->PlayerName->text;
    }
    Plaka* plate = nullptr;
    engine::Text *shown1 = nullptr, *shown2 = nullptr;
    engine::InputField* input = nullptr;
    SceneObject* popup = nullptr;
};

TEST_F(PlateAndName, TheFirstVisitAsksForAPlateAndLaterOnesShowIt) {
    MakePlate();
    EXPECT_TRUE(popup->activeSelf()) << "no plate yet";

    prefs().SetString("plaka", "34 ABC 12");
    MakePlate();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Labels(), "34 ABC 12|34 ABC 12|34 ABC 12");

    // The labels and the popup are optional.
    SceneObject* o = Object("Bare");
    // Only PlayerName is set here, so the plate has to get through its start with the other
    // labels, the input and the popup all null.
    auto* bare = o->AddComponent<Plaka>();
    auto* only = Panel("Only", true, o)->AddComponent<engine::Text>();
    bare->PlayerName = only;
    prefs().SetString("plaka", "X");
    o->SetActive(true);
    Frames();
    EXPECT_EQ(only->text, "X");
}

TEST_F(PlateAndName, ConfirmingKeepsWhatWasTypedAndMakesUpAPlateOnlyForNothing) {
    const std::regex madeUp("Player[0-9]{1,5}");
    // Only an empty input or exactly one blank counts as nothing typed. The second loop shows the
    // limit of that rule: two blanks, or a blank before a letter, are stored unchanged, so the
    // input is not trimmed before the test.
    for (const std::string typed : {"", " "}) {
        MakePlate();
        input->text = typed;
        plate->PlakaOnayla();
        const std::string stored = prefs().GetString("plaka");
        EXPECT_TRUE(std::regex_match(stored, madeUp)) << "'" << typed << "' gave " << stored;
        // Skips the six letters of Player to reach the number: Player407 gives 407.
        EXPECT_LE(std::stoi(stored.substr(6)), 99999);
        EXPECT_EQ(shown1->text, stored);
        EXPECT_FALSE(popup->activeSelf());
    }
    for (const std::string typed : {"  ", "06 RC 2024", " x"}) {
        MakePlate();
        input->text = typed;
        plate->PlakaOnayla();
        EXPECT_EQ(prefs().GetString("plaka"), typed) << "kept exactly as typed";
    }
}

TEST_F(PlateAndName, OddPlatesAreStoredAsTypedAndShownWithTheirBlanks) {
    const std::string typed = "AB\x01\x1b[31m  CD\xE2\x80\xAE" + std::string(60, 'Z') + "\xff";
    MakePlate();
    input->text = typed;
    plate->PlakaOnayla();
    EXPECT_EQ(prefs().GetString("plaka"), typed);
    // The control bytes, the direction mark and the broken last byte go, but the printable rest of
    // the escape sequence, [31m, stays. What is left before the Z run is AB[31m, two blanks and
    // CD, which makes 10 bytes, so the Z run fills the other kDisplayBytes - 10.
    const std::string shown = "AB[31m  CD" + std::string(PlayerText::kDisplayBytes - 10, 'Z');
    EXPECT_EQ(Labels(), shown + "|" + shown + "|" + shown);
}

// What a plate or name label shows of the stored text: every blank where the player put it,
// without control characters, invisible marks or broken bytes, cut whole to the limit.
TEST(PlayerTextDisplay, ShowsTheStoredTextDroppingOnlyWhatALabelCannotShow) {
    const size_t limit = PlayerText::kDisplayBytes;
    // The limit counts bytes, and a character that does not fit whole is dropped. The euro sign
    // takes 3 bytes: after limit - 2 letters it would end one byte over and goes, after limit - 3
    // it ends exactly at the limit and stays. The literal before Ali is split in two because a hex
    // escape takes every hex digit that follows, and the A would become part of it.
    const std::pair<std::string, std::string> cases[] = {
        {"Ali", "Ali"},
        {"  Ali   Veli  ", "  Ali   Veli  "},        // runs of blanks and the ends stay
        {" ", " "},
        {"\xC2\xA0x\xE3\x80\x80", "\xC2\xA0x\xE3\x80\x80"}, // no-break and wide spaces are blanks too
        {"Ali\tVeli\r\n", "AliVeli"},              // tabs and line breaks are control characters
        {"\x1b\x07" "Ali\x7f\xC2\x85", "Ali"},      // C0, DEL and C1
        {"Al\xE2\x80\xAEi\xE2\x80\x8B\xEF\xBB\xBF", "Ali"}, // override, zero width space, BOM
        {"A\xC3\x28li", "A(li"},                   // a broken sequence goes, not the rest
        {"\xC0\xAF\xED\xA0\x80x", "x"},            // overlong slash, surrogate
        {"Çağrı  Ş", "Çağrı  Ş"},
        {std::string(limit + 8, 'x'), std::string(limit, 'x')},
        {std::string(limit - 1, ' ') + "ş", std::string(limit - 1, ' ')}, // no half letter at the cut
        {std::string(limit - 2, 'x') + "\xE2\x82\xAC", std::string(limit - 2, 'x')}, // nor half a euro sign
        {std::string(limit - 3, 'x') + "\xE2\x82\xAC", std::string(limit - 3, 'x') + "\xE2\x82\xAC"},
    };
    for (const auto& [stored, shown] : cases) EXPECT_EQ(PlayerText::ForDisplay(stored), shown) << stored;
}

TEST_F(PlateAndName, TheNameScreenStoresTheNameUncheckedAndGoesToTheMenu) {
    prefs().SetString("oyuncuadi", "Ayşe\tK\x02");
    SceneObject* o = Object("Name");
    auto* name = o->AddComponent<Isim>();
    name->IsimGoster = Panel("Shown", true, o)->AddComponent<engine::Text>();
    name->IsimVarible = Panel("Input", true, o)->AddComponent<engine::InputField>();
    o->SetActive(true);
    Frames();
    EXPECT_EQ(name->IsimGoster->text, "AyşeK");

    // A single blank is stored as a name, where the plate would have made one up.
    name->IsimVarible->text = " ";
    name->IsimOnayla();
    EXPECT_EQ(prefs().GetString("oyuncuadi"), " ");
    EXPECT_TRUE(RunUntilScene("Menu", 3));
}

// The screen opens on every launch: the field starts with the name exactly as stored (not its
// cleaned display form), so continuing without typing keeps it, odd letters and all.
TEST_F(PlateAndName, TheNameScreenOpensWithTheStoredNameSoAnUntouchedContinueKeepsIt) {
    // Puts a known text in the field before the object is switched on, so the checks can tell a
    // field left alone from one filled from the store.
    const auto open = [&] {
        SceneObject* o = Object("Name");
        auto* name = o->AddComponent<Isim>();
        name->IsimGoster = Panel("Shown", true, o)->AddComponent<engine::Text>();
        name->IsimVarible = Panel("Input", true, o)->AddComponent<engine::InputField>();
        name->IsimVarible->text = "from the scene";
        o->SetActive(true);
        Frames();
        return name;
    };
    EXPECT_EQ(open()->IsimVarible->text, "from the scene") << "no name stored yet: the field is left alone";
    prefs().SetString("oyuncuadi", "");
    // Separates a missing key from an empty value: with no key the scene's text stays, with an
    // empty name stored the field is emptied. Testing the string for emptiness could not tell the
    // two apart.
    EXPECT_EQ(open()->IsimVarible->text, "") << "an empty name is still the stored one";

    const std::string odd = "  Ayşe\tK\x02 ";
    prefs().SetString("oyuncuadi", odd);
    Isim* name = open();
    EXPECT_EQ(name->IsimVarible->text, odd);
    EXPECT_EQ(name->IsimGoster->text, "  AyşeK ") << "only control characters leave the label";
    name->IsimOnayla();
    // The confirm writes back what the field holds. Had the field been given the label's cleaned
    // form, the tab and the control character would be lost here without the player typing
    // anything.
    EXPECT_EQ(prefs().GetString("oyuncuadi"), odd);
    EXPECT_TRUE(RunUntilScene("Menu", 3));
}

TEST_F(PlateAndName, TheNameScreenWithoutItsFieldSaysSoAndStoresNothing) {
    prefs().SetString("oyuncuadi", "Deniz");
    SceneObject* o = Object("Name");
    auto* name = o->AddComponent<Isim>();
    o->SetActive(true);
    Frames();
    EXPECT_TRUE(Logged("IsimGoster is not set"));
    EXPECT_TRUE(Logged("IsimVarible is not set"));
    // With no input field there is nothing to read, so the confirm must keep the stored name and
    // stay on this screen.
    name->IsimOnayla();
    EXPECT_EQ(prefs().GetString("oyuncuadi"), "Deniz");
    Frames();
    EXPECT_NE(ActiveScene(), "Menu");
}

// ---- Game scene and small helpers ----------------------------------------------------------

TEST_F(MenuWorld, TheMissionSwitchFollowsGorevSistemi) {
    struct Case {
        int value;
        bool countdownShown, detectorShown, allScenery;
        const char* line;
    };
    // The countdown starts hidden and the detector shown, so value 1 has to switch the countdown
    // on, value 0 has to switch the detector off, and value 2 shows the starting state untouched.
    const Case cases[] = {
        {1, true, true, true, "Görev sistemi açık"},
        {0, false, false, false, "Görev sistemi kapalı"},
        {2, false, true, false, nullptr}, // neither: the scene's own state, nothing logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ForgetLog();
        prefs().SetInt("GorevSistemi", c.value);
        // Clears the scenery keys so that a 1 found afterwards was written by the mode switch.
        for (const char* key : {"TrafikSistemi", "Agaclar", "Masalar", "TrafikTabelalari", "Koniler", "SokakLamba"})
            prefs().SetInt(key, 0);
        SceneObject* o = Object("ModeSwitch");
        auto* mode = o->AddComponent<OyunModuSecimi>();
        mode->GorevGeriSayaci = Panel("Countdown", false);
        mode->GorevTespitObjesi = Panel("Detector", true);
        o->SetActive(true); // runs at creation, before any frame
        EXPECT_EQ(mode->GorevGeriSayaci->activeSelf(), c.countdownShown);
        EXPECT_EQ(mode->GorevTespitObjesi->activeSelf(), c.detectorShown);
        EXPECT_EQ(prefs().GetInt("Agaclar"), c.allScenery ? 1 : 0);
        EXPECT_EQ(prefs().GetInt("TrafikSistemi"), c.allScenery ? 1 : 0);
        // Searches for the part common to both lines, so value 2 fails if either of them is
        // logged.
        EXPECT_EQ(Logged("Görev sistemi"), c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(LoggedLine(c.line));
        }
    }
}

TEST_F(MenuWorld, AutoHideGivesEachShowingItsFullTime) {
    SceneObject* toast = Object("Toast");
    toast->AddComponent<AutoHide>()->secondsToHide = 1;
    toast->SetActive(true);
    Seconds(0.9);
    EXPECT_TRUE(toast->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(toast->activeSelf());

    toast->SetActive(true);
    Seconds(0.5);
    toast->SetActive(false); // closed early, then shown again
    toast->SetActive(true);
    // By now 1.3 seconds have passed since the first showing but only 0.8 since the second. A hide
    // left over from the first would have closed the toast already; the 0.3 seconds below take the
    // second past its own limit of 1.
    Seconds(0.8);
    EXPECT_TRUE(toast->activeSelf()) << "the first showing's hide no longer applies";
    Seconds(0.3);
    EXPECT_FALSE(toast->activeSelf());
}

TEST_F(MenuWorld, AutoIncreaseSliderFillsFromEmptyEachTimeItIsShown) {
    SceneObject* bar = Object("Bar");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->maxValue = 2;
    slider->SetValue(1.5f);
    // Despite its name, the field acts as an amount per second. At 0.5 the bar reaches 1.0 after 2
    // seconds, and 4 more would bring it to 3.0 if the maximum of 2 did not hold it. The 1.5 set
    // above shows that the value is reset on showing.
    bar->AddComponent<AutoIncreaseSlider>()->secondsToIncrease = 0.5f;
    bar->SetActive(true);
    EXPECT_EQ(slider->value(), 0);
    Seconds(2);
    EXPECT_NEAR(slider->value(), 1.0f, 0.02f);
    Seconds(4);
    EXPECT_EQ(slider->value(), 2) << "the slider's maximum stops it";
    bar->SetActive(false);
    bar->SetActive(true);
    EXPECT_EQ(slider->value(), 0);

    // Scaled time: a paused game holds the bar.
    world.time().timeScale = 0;
    Seconds(1);
    EXPECT_EQ(slider->value(), 0);
    world.time().timeScale = 1;
}

TEST_F(MenuWorld, SmallHelpers) {
    prefs().SetInt("reklamkaldir", 0);
    // The behaviour acts when its object is switched on, so the setting has to be stored before
    // that. The second panel is a new one, which gives the changed setting its own activation.
    Panel("NoAds", false)->AddComponent<reklamkaldir>()->Owner()->SetActive(true);
    EXPECT_FALSE(Logged("Reklam kaldirildi"));
    prefs().SetInt("reklamkaldir", 1);
    Panel("NoAds", false)->AddComponent<reklamkaldir>()->Owner()->SetActive(true);
    EXPECT_TRUE(Logged("Reklam kaldirildi"));

    SceneObject* parent = Panel("Parent", false);
    SceneObject* child = Panel("Child", true, parent);
    // The child's own switch is on, so this result depends on the parent as well, unlike
    // activeSelf. A null object counts as inactive.
    EXPECT_FALSE(SceneObjectExtensions::GetActive(child)) << "an inactive parent hides it";
    parent->SetActive(true);
    EXPECT_TRUE(SceneObjectExtensions::GetActive(child));
    EXPECT_FALSE(SceneObjectExtensions::GetActive(nullptr));
}

} // namespace
