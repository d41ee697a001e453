/*
 * Runs the main menu by switching scene objects on and off through pointers to the panel fields.
 * Button methods lead to a few shared helpers: Play checks the car flags and loads a scene,
 * ApplySwitch sets the main panels from a table, and ShowTab picks one tab of a group. These all
 * change panels through SetPanel, which logs an unset field instead of failing. The car flags live
 * in the preferences store and are read afresh on each press, so nothing about the car is cached
 * here.
 */
#include "core/AnaMenu.h"

#include <array>

#include "core/CarLook.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

using engine::PrefsStore;

namespace {

// The sky turns half a degree per second of play.
constexpr float kSkyDegreesPerSecond = 0.5f;

struct PanelName {
    engine::Ref<engine::SceneObject> AnaMenu::*member;
    const char* name;
};

} // namespace

// Every panel field with its name, for the log line when the scene leaves one unset.
#define PANEL(name) PanelName{&AnaMenu::name, #name}
// A new panel field needs an entry here: the table supplies the name in SetPanel's error and also
// drives the field registration at the end. A field left out would be logged as "?" and would not
// be registered.
static const PanelName kPanelNames[] = {
    PANEL(YetersizParaPanel), PANEL(ArabaSecmedin),    PANEL(AnaMenu1),          PANEL(GarajAC),
    PANEL(GorevlerMenu),      PANEL(AyarlarMenu),      PANEL(Hakkinda),          PANEL(Market),
    PANEL(Loading),           PANEL(GrafikAyari),      PANEL(PerformansAyari),   PANEL(KontrolAyari),
    PANEL(DilAyari),          PANEL(GarajAcMenu),      PANEL(ModifiyePaneli),    PANEL(ArabaSecimMenusu),
    PANEL(RenkModifiyesi),    PANEL(PlakaModifiyesi),  PANEL(SpoilerModifiyesi), PANEL(ArabaUIAc1),
    PANEL(ArabaUIAc2),        PANEL(ArabaUIAc22),      PANEL(ArabaUIAc3),        PANEL(ArabaUIAc4),
    PANEL(ArabaUIAc5),        PANEL(ArabaUIAc6),       PANEL(ArabaUIAc7),        PANEL(UnlockAllPopup),
    PANEL(MiniSubCateg),      PANEL(BodyPaintMini),    PANEL(WheelsPaintMini),   PANEL(WindowsPaintMini),
    PANEL(StickersPaintMini), PANEL(EngineMini),       PANEL(SuspensionMini),    PANEL(SpoilersMini),
};
#undef PANEL

// The pointer to member selects the field, so one function serves all panels. The name is looked
// up only on the failure path.
void AnaMenu::SetPanel(Panel panel, bool active) {
    if (engine::SceneObject* o = (this->*panel).Get()) {
        o->SetActive(active);
        return;
    }
    const char* name = "?";
    for (const PanelName& p : kPanelNames)
        if (p.member == panel) name = p.name;
    engine::Log::Error(std::string("AnaMenu on '") + Owner()->Path() + "': panel " + name + " is not set");
}

// The method is named by a string, so renaming ShowDelayedOpenAds means changing this text too;
// the compiler does not catch a mismatch.
void AnaMenu::OnFirstFrame() { CallLater("ShowDelayedOpenAds", 1); }

// The app-open advertisement belongs to the ad service; the menu only keeps the moment.
void AnaMenu::ShowDelayedOpenAds() {}

void AnaMenu::OnFrame() {
    // The turn is tried again every frame even after a failure; only the warning is limited to one
    // per menu object.
    if (engine::RenderSettings::TurnSkyWithGameTime(engine::World::Current(), kSkyDegreesPerSecond)) return;
    if (!warnedNoSky_) engine::Log::Warning("AnaMenu: the scene has no sky material to turn");
    warnedNoSky_ = true;
}

bool AnaMenu::CarBoughtAndSelected() const {
    const PrefsStore& prefs = PrefsStore::Instance();
    return prefs.GetInt(Keys::ArabaSatinAlindimi) == 1 && prefs.GetInt(Keys::ArabaSatinSecildimi) == 1;
}

// The two refusals are independent: with neither flag set the player reads both reasons.
void AnaMenu::ReportMissingCar() {
    // Both tests open the same panel, so the log tells the cases apart: bought 1 and selected 0
    // writes only the first line, while two zeros write both.
    const PrefsStore& prefs = PrefsStore::Instance();
    if (prefs.GetInt(Keys::ArabaSatinSecildimi) == 0) {
        SetPanel(&AnaMenu::ArabaSecmedin, true);
        engine::Log::Info("Araba secilmedi");
    }
    if (prefs.GetInt(Keys::ArabaSatinAlindimi) == 0) {
        SetPanel(&AnaMenu::ArabaSecmedin, true);
        engine::Log::Info("Araba Satın Alınmadı");
    }
}

void AnaMenu::Play(const char* sceneName) {
    // Cleared before the car check, so a refused start resets this value too.
    PrefsStore::Instance().SetInt(Keys::GorevSistemi, 0);
    if (CarBoughtAndSelected()) {
        SetPanel(&AnaMenu::Loading, true);
        SceneRouting::LoadImmediately(sceneName);
    }
    // Also reached after a successful start, where both flags are 1, so neither refusal applies.
    ReportMissingCar();
}

void AnaMenu::Basla() { Play(SceneNames::GameScene); }
void AnaMenu::TestAlanii() { Play(SceneNames::TestAlani); }
void AnaMenu::ArabaSecmedinPanelButon() { SetPanel(&AnaMenu::ArabaSecmedin, false); }

void AnaMenu::GoreveMenusuAc() {
    if (CarBoughtAndSelected()) {
        // Only these four panels make way for the missions list; any other open panel stays as it
        // is.
        for (Panel p : {&AnaMenu::GarajAC, &AnaMenu::AnaMenu1, &AnaMenu::AyarlarMenu, &AnaMenu::Market})
            SetPanel(p, false);
        SetPanel(&AnaMenu::GorevlerMenu, true);
    }
    ReportMissingCar();
}

namespace {
// What each switch does to the eight main panels: 1 shows, 0 hides, -1 leaves it.
constexpr int kColumns = 8;
// The rows below are filled by position, so reordering these members changes the meaning of every
// row.
struct SwitchRow {
    int Market, GarajAC, AyarlarMenu, AnaMenu1, GorevlerMenu, ArabaSecimMenusu, GarajAcMenu, YetersizParaPanel;
};
// ApplySwitch indexes this table with the enum value, so the rows must stay in the order of
// Switch. For example, ArabaSecimPaneli is row 1: it shows ArabaSecimMenusu, hides six panels and
// leaves YetersizParaPanel alone.
constexpr SwitchRow kSwitchRows[] = {
    /* MarketiAc        */ {1, 0, 0, 0, 0, 0, 0, 0},
    /* ArabaSecimPaneli */ {0, 0, 0, 0, 0, 1, 0, -1},
    /* ModifiyeAC       */ {0, 0, 0, 0, 0, 0, 0, -1},
    /* GarajiAC         */ {0, 0, 0, 0, 0, 0, 1, -1},
    /* AyarlarAc        */ {0, 0, 1, 0, 0, 0, 0, -1},
    /* Geri             */ {0, 0, 0, 1, 0, 0, 0, 0},
    /* BackToCarSelect  */ {0, 1, 0, 0, 0, 0, 1, 0},
};
} // namespace

void AnaMenu::ApplySwitch(Switch which) {
    const SwitchRow& row = kSwitchRows[int(which)];
    // Pairs each column with its field. kColumns must equal the number of cells: a spare one would
    // be a null member pointer with state 0, which SetPanel would then dereference.
    const std::array<std::pair<Panel, int>, kColumns> cells = {{
        {&AnaMenu::Market, row.Market},
        {&AnaMenu::GarajAC, row.GarajAC},
        {&AnaMenu::AyarlarMenu, row.AyarlarMenu},
        {&AnaMenu::AnaMenu1, row.AnaMenu1},
        {&AnaMenu::GorevlerMenu, row.GorevlerMenu},
        {&AnaMenu::ArabaSecimMenusu, row.ArabaSecimMenusu},
        {&AnaMenu::GarajAcMenu, row.GarajAcMenu},
        {&AnaMenu::YetersizParaPanel, row.YetersizParaPanel},
    }};
    // A state of -1 is skipped altogether, so the panel keeps whatever state it had.
    for (const auto& [panel, state] : cells)
        if (state >= 0) SetPanel(panel, state == 1);
}

void AnaMenu::HidePerCarPanels() {
    for (Panel p : {&AnaMenu::ArabaUIAc1, &AnaMenu::ArabaUIAc2, &AnaMenu::ArabaUIAc22, &AnaMenu::ArabaUIAc3,
                    &AnaMenu::ArabaUIAc4, &AnaMenu::ArabaUIAc5, &AnaMenu::ArabaUIAc6, &AnaMenu::ArabaUIAc7})
        SetPanel(p, false);
}

void AnaMenu::HideCustomizationSubPanels() {
    for (Panel p : {&AnaMenu::MiniSubCateg, &AnaMenu::BodyPaintMini, &AnaMenu::WheelsPaintMini,
                    &AnaMenu::WindowsPaintMini, &AnaMenu::StickersPaintMini, &AnaMenu::EngineMini,
                    &AnaMenu::SuspensionMini, &AnaMenu::SpoilersMini})
        SetPanel(p, false);
}

void AnaMenu::MarketiAc() { ApplySwitch(Switch::MarketiAc); }
void AnaMenu::ArabaSecimPaneli() { ApplySwitch(Switch::ArabaSecimPaneli); }
void AnaMenu::ModifiyeAC() { ApplySwitch(Switch::ModifiyeAC); }
void AnaMenu::GarajiAC() { ApplySwitch(Switch::GarajiAC); }
void AnaMenu::AyarlarAc() { ApplySwitch(Switch::AyarlarAc); }

// Leaving the customization panels puts the displayed car back to its saved look, dropping
// any preview the player did not buy.
void AnaMenu::Geri() {
    // The table covers only the eight main panels, so the per-car panels are closed separately.
    ApplySwitch(Switch::Geri);
    HidePerCarPanels();
    if (CarLook* car = CarLook::Current()) car->RefreshCar();
}

// Returns to the garage with both GarajAC and GarajAcMenu showing. Unlike Geri it also closes the
// customization sub-panels, and it restores the car's saved look in the same way.
void AnaMenu::BackToCarSelect() {
    ApplySwitch(Switch::BackToCarSelect);
    HidePerCarPanels();
    HideCustomizationSubPanels();
    // Current may give null, in which case there is no look to restore and only the panels change.
    if (CarLook* car = CarLook::Current()) car->RefreshCar();
}

// Hides the rest of the group before showing the chosen tab, so two tabs of one group are not left
// open together. The chosen tab is skipped in the loop, so one that is already open is not
// switched off and on again.
void AnaMenu::ShowTab(Panel shown, std::initializer_list<Panel> group) {
    for (Panel p : group)
        if (p != shown) SetPanel(p, false);
    SetPanel(shown, true);
}

namespace {
// An initializer_list does not own its elements, but the array behind a namespace-scope one lasts
// for the whole program, so passing it to ShowTab by value is valid. A new settings tab must be
// added here, or the other tabs will not hide it.
constexpr auto kSettingsTabs = {&AnaMenu::GrafikAyari, &AnaMenu::PerformansAyari, &AnaMenu::KontrolAyari,
                                &AnaMenu::DilAyari};
constexpr auto kCustomizationTabs = {&AnaMenu::RenkModifiyesi, &AnaMenu::PlakaModifiyesi,
                                     &AnaMenu::SpoilerModifiyesi};
} // namespace

void AnaMenu::Grafik() { ShowTab(&AnaMenu::GrafikAyari, kSettingsTabs); }
void AnaMenu::Performans() { ShowTab(&AnaMenu::PerformansAyari, kSettingsTabs); }
void AnaMenu::Kontrol() { ShowTab(&AnaMenu::KontrolAyari, kSettingsTabs); }
void AnaMenu::Dil() { ShowTab(&AnaMenu::DilAyari, kSettingsTabs); }
void AnaMenu::ModifiyeRenk() { ShowTab(&AnaMenu::RenkModifiyesi, kCustomizationTabs); }
void AnaMenu::ModifiyePlaka() { ShowTab(&AnaMenu::PlakaModifiyesi, kCustomizationTabs); }
void AnaMenu::ModifiyeSpoiler() { ShowTab(&AnaMenu::SpoilerModifiyesi, kCustomizationTabs); }

void AnaMenu::HakkindaAc() { SetPanel(&AnaMenu::Hakkinda, true); }
void AnaMenu::HakkindaKapat() { SetPanel(&AnaMenu::Hakkinda, false); }
void AnaMenu::Cikis() { engine::Application::Quit(); }

REFLECT_TYPE(AnaMenu) {
    // Registers each panel under its C++ identifier, taken from the same table as the error names,
    // so renaming a field also renames it for reflection.
    for (const PanelName& p : kPanelNames) t.Field(p.name, p.member);
    METHOD(ShowDelayedOpenAds);
    METHOD(Basla);
    METHOD(TestAlanii);
    METHOD(ArabaSecmedinPanelButon);
    METHOD(GoreveMenusuAc);
    METHOD(MarketiAc);
    METHOD(ArabaSecimPaneli);
    METHOD(ModifiyeAC);
    METHOD(GarajiAC);
    METHOD(AyarlarAc);
    METHOD(Geri);
    METHOD(BackToCarSelect);
    METHOD(Grafik);
    METHOD(Performans);
    METHOD(Kontrol);
    METHOD(Dil);
    METHOD(ModifiyeRenk);
    METHOD(ModifiyePlaka);
    METHOD(ModifiyeSpoiler);
    METHOD(HakkindaAc);
    METHOD(HakkindaKapat);
    METHOD(Cikis);
}
