/*
 * Checks that the graphics, performance and controls tabs carry a stored integer into the scene,
 * and that their buttons write it back. A tab reads its key from the preferences as it comes up
 * and sets marks, icons, scenery, camera or control scheme to match, so a test that depends on the
 * stored value sets it before calling Make. Make wires the fields while the tab is inactive, or
 * through scene data, and only then lets the hooks run. The graphics tab acts on activation
 * itself, the other two in the first frame, which their Make runs. The frame counter is tested
 * apart, with frames of known length.
 */
#include "core/FrameCounter.h"
#include "core/Grafik.h"
#include "core/Kontroller.h"
#include "core/OyunModuSecimi.h"
#include "core/Performans.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/core/MenuTestKit.h"

namespace {

using engine::SceneObject;

// ---- Graphics ------------------------------------------------------------------------------

class GraphicsTab : public MenuWorld {
protected:
    // Starts with the marks at "010", so a tab that changes nothing can be told from one that
    // picks Low or High. The camera has to be wired before the object is switched on, because the
    // stored quality is applied during activation and no frame is run here. A second call points
    // `marks` at the new tab; without a camera, `camera` still points at the earlier one.
    Grafik* Make(bool withCamera = true) {
        SceneObject* o = Object("Graphics");
        auto* g = o->AddComponent<Grafik>();
        g->DusukKaliteSecili = marks[0] = Panel("Low", false, o);
        g->OrtaKaliteSecili = marks[1] = Panel("Medium", true, o);
        g->YuksekKaliteSecili = marks[2] = Panel("High", false, o);
        if (withCamera) {
            camera = Panel("Camera", true)->AddComponent<engine::Camera>();
            g->Kamera = camera->Owner();
        }
        o->SetActive(true);
        return g;
    }
    // One digit per row in the order Low, Medium, High: "001" means only High is marked. It reads
    // each mark's own switch, whatever its parents are.
    std::string Marks() {
        std::string s;
        for (SceneObject* m : marks) s += m->activeSelf() ? '1' : '0';
        return s;
    }
    engine::QualitySettings& quality() { return engine::QualitySettings::Instance(); }

    SceneObject* marks[3] = {};
    engine::Camera* camera = nullptr;
};

TEST_F(GraphicsTab, TheStoredQualityIsAppliedWhenTheTabIsCreated) {
    struct Case {
        int kalite;
        // Whether the quality settings' version must move; `level` is compared only when it does.
        bool applies;
        int level;
        // 1000 stands in the rows that change nothing: it is the distance a new camera has before
        // any quality is applied.
        float farPlane;
        const char* marks;
    };
    const Case cases[] = {
        {1, true, 0, 120, "100"}, {2, true, 1, 150, "010"}, {3, true, 2, 180, "001"},
        {0, false, 0, 1000, "010"}, // never set: nothing changes
        {4, false, 0, 1000, "010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kalite);
        // Without this the "555" logged in the round for 3 would still be found in the rounds for
        // 0 and 4.
        ForgetLog();
        prefs().SetInt("kalite", c.kalite);
        // The quality settings are one shared instance that outlives the round, so a change is
        // judged against the version just before the tab comes up, not against a fixed number.
        const unsigned before = quality().Version();
        Make();
        EXPECT_EQ(quality().Version() != before, c.applies);
        if (c.applies) {
            EXPECT_EQ(quality().QualityLevel(), c.level);
            EXPECT_TRUE(quality().ApplyExpensiveChanges());
        }
        EXPECT_EQ(camera->farClip, c.farPlane);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_TRUE(LoggedLine(std::to_string(c.kalite))) << "the stored value is always logged";
        EXPECT_EQ(LoggedLine("555"), c.kalite == 3);
    }
}

TEST_F(GraphicsTab, ButtonsStoreApplyAndMarkTheirRow) {
    prefs().SetInt("kalite", 0);
    Grafik* g = Make();
    // The order makes each press visible: the marks go from "010" to "001", "100" and back to
    // "010", so no row can pass on what the one before it left.
    const std::tuple<void (Grafik::*)(), int, float, const char*> rows[] = {
        {&Grafik::Yuksek, 3, 180, "001"}, {&Grafik::Dusuk, 1, 120, "100"}, {&Grafik::Orta, 2, 150, "010"}};
    for (const auto& [press, kalite, farPlane, shown] : rows) {
        (g->*press)();
        EXPECT_EQ(prefs().GetInt("kalite"), kalite);
        // Stored values count from 1 and engine levels from 0: High stores 3 and gives level 2.
        EXPECT_EQ(quality().QualityLevel(), kalite - 1);
        EXPECT_EQ(camera->farClip, farPlane);
        EXPECT_EQ(Marks(), shown);
    }
    // Without a camera only the view distance is skipped.
    Grafik* noCamera = Make(false);
    // The last row left 2 stored, so this tab came up at level 1; level 0 and "100" can only come
    // from the press.
    noCamera->Dusuk();
    EXPECT_EQ(quality().QualityLevel(), 0);
    EXPECT_EQ(Marks(), "100");
}

// ---- Performance ---------------------------------------------------------------------------

struct SwitchSpec {
    // The preferences key. It equals the group's field name except for the street lamps, where
    // SokakLamba switches SokakLambalari.
    const char* key;
    const char* group;  // field of the scene group
    // Both button names are looked up as method names at run time, so they must match the
    // component's spelling exactly, irregular ones such as MKonileriAc included.
    const char* offButton;
    const char* onButton;
    // True if a stored 1 shows the group; false if 1 leaves the group as the scene has it, as with
    // the traffic and its signs. A stored 0 hides the group in either case.
    bool onShowsGroup;
};
const SwitchSpec kSwitches[] = {
    {"TrafikSistemi", "TrafikSistemi", "TrafikSistemiKapat", "TrafikSistemiAc", false},
    {"Agaclar", "Agaclar", "AgaclarKapat", "AgaclarAc", true},
    {"Masalar", "Masalar", "MasalariKapat", "MasalariAc", true},
    {"TrafikTabelalari", "TrafikTabelalari", "TrafikTabelaKapat", "TrafikTabelaAc", false},
    {"Koniler", "Koniler", "KonileriKapat", "MKonileriAc", true},
    {"SokakLamba", "SokakLambalari", "SokaklambalariKapat", "SokaklambalariAc", true},
};

// A performance tab with every group and icon, loaded from scene data under the field names
// the scenes use.
class PerformanceTab : public MenuWorld {
protected:
    // Loads a scene with one Settings object whose children are the groups, icons and counter,
    // then runs the first frame, in which the switches take effect. Tests may therefore read the
    // result straight after the call. `withGroups` false leaves the group fields out altogether,
    // as in the menu, while the icons stay wired.
    Performans* Make(bool groupsShown, bool withGroups = true) {
        engine::Json component = {{"type", "Performans"}};
        engine::Json children = engine::Json::array();
        // Adds the child and the reference to it together, under the same name, so the path
        // "Settings/" plus the field always has an object behind it.
        auto add = [&](const std::string& field, bool active) {
            children.push_back({{"name", field}, {"active", active}});
            component[field] = {{"ref", "Settings/" + field}};
        };
        for (const SwitchSpec& s : kSwitches) {
            if (withGroups) add(s.group, groupsShown);
            // The icons start out contradicting the groups: with the groups shown, the AcikIkon is
            // hidden and the KapaliIkon shown. A stored 1 then has to flip both icons, and a
            // stored 0 has to hide the group.
            add(std::string(s.group) + "AcikIkon", !groupsShown);
            add(std::string(s.group) + "KapaliIkon", groupsShown);
        }
        add("FPSsayaci", true);
        // Both counter icons start hidden, so whichever one is shown later was switched on by the
        // tab.
        add("FPSsayaciAcikIkon", false);
        add("FPSsayaciKapaliIkon", false);
        const engine::Json scene = {
            {"objects", {{{"name", "Settings"}, {"components", {component}}, {"children", children}}}}};
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("SettingsSnippet", scene));
        Frames();
        return world.FindComponent<Performans>();
    }
    // A missing object fails the test and also reads as hidden, so a misspelt name cannot slip
    // through an EXPECT_FALSE.
    bool Shown(const std::string& name) {
        SceneObject* o = world.FindByPath("Settings/" + name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeSelf();
    }
    bool Press(Performans* p, const std::string& method) {
        return engine::TypeRegistry::Get().Invoke(*p, method);
    }
    // Covers the scenery keys only; the frame counter's key is set separately by the tests that
    // need it.
    void SetAllScenery(int value) {
        for (const SwitchSpec& s : kSwitches) prefs().SetInt(s.key, value);
    }
};

TEST_F(PerformanceTab, TheFirstFrameCapsTheRateAndAppliesEachSwitch) {
    for (int value : {0, 1})
        for (bool groupsShown : {false, true}) {
            SCOPED_TRACE("value " + std::to_string(value) + ", groups shown " + std::to_string(groupsShown));
            SetAllScenery(value);
            // Put back to 60 each round, so the 30 expected below cannot be left over from the
            // round before.
            engine::QualitySettings::Instance().SetTargetFrameRate(60);
            Make(groupsShown);
            EXPECT_EQ(engine::QualitySettings::Instance().TargetFrameRate(), 30);
            for (const SwitchSpec& s : kSwitches) {
                // For example, with 1 stored and the groups hidden by the scene, the trees come up
                // but the traffic stays hidden; with 0 stored both end up hidden.
                const bool groupAfter = value == 0 ? false : (s.onShowsGroup ? true : groupsShown);
                EXPECT_EQ(Shown(s.group), groupAfter) << s.key;
                EXPECT_EQ(Shown(std::string(s.group) + "AcikIkon"), value == 1) << s.key;
                EXPECT_EQ(Shown(std::string(s.group) + "KapaliIkon"), value == 0) << s.key;
            }
        }
}

TEST_F(PerformanceTab, OtherValuesAndMissingGroupsLeaveTheSceneAlone) {
    // 2 is neither off nor on. The checks below are exactly the state Make(true) starts from:
    // acting on it as 0 would hide the groups, and acting on it as 1 would swap the icons.
    SetAllScenery(2);
    Make(true);
    for (const SwitchSpec& s : kSwitches) {
        EXPECT_TRUE(Shown(s.group)) << s.key;
        EXPECT_FALSE(Shown(std::string(s.group) + "AcikIkon")) << s.key;
        EXPECT_TRUE(Shown(std::string(s.group) + "KapaliIkon")) << s.key;
    }
    // A scene without the scenery (the menu) leaves those icons as the scene has them.
    SetAllScenery(0);
    // Here the AcikIkon starts shown, and the stored 0 would hide it if the groups were there.
    Make(false, false);
    for (const SwitchSpec& s : kSwitches) EXPECT_TRUE(Shown(std::string(s.group) + "AcikIkon")) << s.key;
}

TEST_F(PerformanceTab, TheFrameCounterFollowsItsSwitch) {
    prefs().SetInt("FPSsayaci", 0);
    Make(true);
    EXPECT_FALSE(Shown("FPSsayaci"));
    EXPECT_TRUE(Shown("FPSsayaciKapaliIkon"));
    EXPECT_FALSE(Shown("FPSsayaciAcikIkon"));
    prefs().SetInt("FPSsayaci", 1);
    Make(true);
    EXPECT_TRUE(Shown("FPSsayaci"));
    EXPECT_TRUE(Shown("FPSsayaciAcikIkon"));
    EXPECT_FALSE(Shown("FPSsayaciKapaliIkon"));

    // A tab without a counter is a fault of the scene, reported, not a crash.
    ForgetLog();
    // Nothing is wired on this tab, so the complaint about the counter is found by part of its
    // text, after the frame in which the tab looks for it.
    SceneObject* o = Object("Bare");
    o->AddComponent<Performans>();
    o->SetActive(true);
    Frames();
    EXPECT_TRUE(Logged("FPSsayaci is not set"));
}

// Each switch goes through a full cycle: off stores 0 and swaps the icons at once, the next load
// hides the group, and on stores 1 while the group stays hidden until another load. The key is
// back at 1 afterwards.
TEST_F(PerformanceTab, ButtonsStoreAndSwitchIconsButTheSceneChangesOnlyNextTime) {
    SetAllScenery(1);
    for (const SwitchSpec& s : kSwitches) {
        SCOPED_TRACE(s.key);
        Performans* tab = Make(true);
        ASSERT_TRUE(Press(tab, s.offButton));
        EXPECT_EQ(prefs().GetInt(s.key), 0);
        EXPECT_TRUE(Shown(std::string(s.group) + "KapaliIkon"));
        EXPECT_FALSE(Shown(std::string(s.group) + "AcikIkon"));
        EXPECT_TRUE(Shown(s.group)) << "not at once";
        Make(true);
        EXPECT_FALSE(Shown(s.group)) << "the next scene hides it";
        // The tab is looked up again because `tab` belongs to the scene loaded before the last
        // Make.
        ASSERT_TRUE(Press(world.FindComponent<Performans>(), s.onButton));
        EXPECT_EQ(prefs().GetInt(s.key), 1);
        EXPECT_TRUE(Shown(std::string(s.group) + "AcikIkon"));
        EXPECT_FALSE(Shown(s.group));
    }
    // Trees off and on again in the menu: the next game scene shows them, with the on icon.
    Performans* menuTab = Make(true, false);
    Press(menuTab, "AgaclarKapat");
    Press(menuTab, "AgaclarAc");
    // The trees start hidden in this scene, so they can only be shown by the 1 that the second
    // press stored.
    Make(false);
    EXPECT_TRUE(Shown("Agaclar"));
    EXPECT_TRUE(Shown("AgaclarAcikIkon"));
    EXPECT_FALSE(Shown("AgaclarKapaliIkon"));

    prefs().SetInt("FPSsayaci", 1);
    Performans* tab = Make(true);
    Press(tab, "FPSsayaciKapat");
    EXPECT_EQ(prefs().GetInt("FPSsayaci"), 0);
    EXPECT_TRUE(Shown("FPSsayaci")) << "the counter too waits for the next scene";
    EXPECT_TRUE(Shown("FPSsayaciKapaliIkon"));
    Press(tab, "FPSsayaciAc");
    EXPECT_EQ(prefs().GetInt("FPSsayaci"), 1);
    EXPECT_TRUE(Shown("FPSsayaciAcikIkon"));
}

// The switches start at 0 and must all read 1 afterwards. Groups the scene hides can only come up
// if those ones are stored before the settings tab reads its keys.
TEST_F(PerformanceTab, AMissionShowsAllSceneryWhateverTheSwitchesSay) {
    SetAllScenery(0);
    prefs().SetInt("GorevSistemi", 1);
    // The game scene: the mission switch, then the settings with every group of the city (the
    // traffic and its signs shown by the scene itself, the others hidden).
    engine::Json component = {{"type", "Performans"}, {"FPSsayaci", {{"ref", "Settings/FPSsayaci"}}}};
    engine::Json children = {{{"name", "FPSsayaci"}}};
    for (const SwitchSpec& s : kSwitches) {
        // Traffic and signs must start shown, since a stored 1 does not show them; the others
        // start hidden, so that seeing them proves the switch was applied. No icons are wired
        // here.
        children.push_back({{"name", s.group}, {"active", !s.onShowsGroup}});
        component[s.group] = {{"ref", "Settings/" + std::string(s.group)}};
    }
    const engine::Json scene = {
        {"objects",
         {{{"name", "Mode"}, {"components", {{{"type", "OyunModuSecimi"}}}}},
          {{"name", "Settings"}, {"components", {component}}, {"children", children}}}}};
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Mission", scene));
    Frames();
    for (const SwitchSpec& s : kSwitches) {
        EXPECT_EQ(prefs().GetInt(s.key), 1) << s.key;
        EXPECT_TRUE(Shown(s.group)) << s.key;
    }
}

TEST_F(MenuWorld, TheFrameCounterShowsFramesPerSecondOfRealTime) {
    SceneObject* o = Object("Counter");
    auto* text = o->AddComponent<engine::Text>();
    // A placeholder that shows whether the counter has written anything yet.
    text->text = "-";
    auto* counter = o->AddComponent<FrameCounter>();
    o->SetActive(true);
    for (int i = 0; i < 10; ++i) world.RunFrame(1.0f / 30);
    EXPECT_EQ(text->text, "-") << "a third of a second is too soon to say";
    // These bring the total to 30 frames in one second, hence "30 FPS"; the first ten covered only
    // 0.33 s.
    for (int i = 0; i < 20; ++i) world.RunFrame(1.0f / 30);
    EXPECT_EQ(text->text, "30 FPS");
    world.time().timeScale = 0; // paused: still drawing
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60);
    // Scaled time stands still while paused, so a counter that used it would still say "30 FPS".
    EXPECT_EQ(text->text, "60 FPS");
    EXPECT_EQ(counter->ShownRate(), 60);
    world.time().timeScale = 1;
}

// ---- Controls ------------------------------------------------------------------------------

class ControlsTab : public MenuWorld {
protected:
    // The marks start at "101", a pattern no valid choice gives, so a tab that leaves them alone
    // is recognised. The frame is needed because the choice is marked in the first frame, not on
    // activation.
    Kontroller* Make() {
        SceneObject* o = Object("Controls");
        auto* k = o->AddComponent<Kontroller>();
        k->NormalKontrolSecili = marks[0] = Panel("Touch", true, o);
        k->DireksiyonKontrolSecili = marks[1] = Panel("Wheel", false, o);
        k->SensorKontrolSecili = marks[2] = Panel("Tilt", true, o);
        o->SetActive(true);
        Frames();
        return k;
    }
    // The digits stand for touch, wheel and tilt, the order of the stored values 1, 2 and 3. The
    // control scheme numbers differ: there tilt is 1 and wheel 2.
    std::string Marks() {
        std::string s;
        for (SceneObject* m : marks) s += m->activeSelf() ? '1' : '0';
        return s;
    }
    platform::VehicleSceneManager* Manager() {
        return world.CreateObject("VehicleSceneManager")->AddComponent<platform::VehicleSceneManager>();
    }
    SceneObject* marks[3] = {};
};

TEST_F(ControlsTab, TheStoredChoiceIsMarkedOnTheFirstFrame) {
    const std::pair<int, const char*> cases[] = {{1, "100"}, {2, "010"}, {3, "001"}, {0, "101"}, {4, "101"}};
    for (const auto& [kontrol, shown] : cases) {
        prefs().SetInt("kontrol", kontrol);
        Make();
        EXPECT_EQ(Marks(), shown) << kontrol;
    }
}

TEST_F(ControlsTab, ButtonsStoreMarkAndSetTheScheme) {
    using platform::ControlScheme;
    Kontroller* k = Make();
    // In the menu there are no driving controls: the choice is only stored.
    k->DireksiyonKontrol2();
    EXPECT_EQ(prefs().GetInt("kontrol"), 2);

    // The manager appears after the tab has started, so each press has to reach one that was not
    // there when the tab came up.
    platform::VehicleSceneManager* manager = Manager();
    const std::tuple<void (Kontroller::*)(), int, const char*, ControlScheme> rows[] = {
        {&Kontroller::SensorKontol3, 3, "001", ControlScheme::Gyro},
        {&Kontroller::DireksiyonKontrol2, 2, "010", ControlScheme::SteeringWheel},
        {&Kontroller::DokunmatikKontrol1, 1, "100", ControlScheme::TouchScreen},
    };
    for (const auto& [press, kontrol, shown, scheme] : rows) {
        (k->*press)();
        EXPECT_EQ(prefs().GetInt("kontrol"), kontrol);
        EXPECT_EQ(Marks(), shown);
        EXPECT_EQ(manager->mobileController, scheme) << kontrol;
    }
}

TEST_F(ControlsTab, InGameChoiceSetsTheSchemeDirectlyAndStoresNothing) {
    using platform::ControlScheme;
    Kontroller* k = Make();
    platform::VehicleSceneManager* manager = Manager();
    prefs().SetInt("kontrol", 1);
    // 0 touch, 1 tilt, 2 wheel, 3 joystick: the scheme's own numbers.
    for (int index = 0; index <= 3; ++index) {
        // Sets a different scheme first, wrapping 3 round to 0, so that a call that did nothing
        // would be noticed.
        manager->SetMobileController((index + 1) % 4);
        k->UpdateControlInGame(index);
        EXPECT_EQ(manager->mobileController, ControlScheme(index)) << index;
    }
    for (int index : {-1, 4, 7}) {
        manager->SetMobileController(int(ControlScheme::Gyro));
        k->UpdateControlInGame(index);
        EXPECT_EQ(manager->mobileController, ControlScheme::Gyro) << "an unknown index changes nothing: " << index;
    }
    // The stored choice was 1 before the calls, and none of the valid or unknown indexes may alter
    // it.
    EXPECT_EQ(prefs().GetInt("kontrol"), 1);
}

TEST_F(ControlsTab, InADrivingSceneTheHudShowsTheStoredSchemeFromTheStart) {
    // The driving controls in the order gas, gradual gas, brake, left, right, steering wheel,
    // handbrake, boost, the steering wheel's boost; 1 shown.
    const std::pair<int, const char*> cases[] = {{1, "101110110"}, {2, "101001101"}, {3, "101000000"}};
    for (const auto& [kontrol, shown] : cases) {
        // A fresh scene for each round, so the manager and HUD of the last one play no part.
        Load("BigScene");
        prefs().SetInt("kontrol", kontrol);
        Manager();
        // As in a level: the HUD comes up with the green light, after the scene's first frame.
        SceneObject* uiCanvas = Object("UiCanvas");
        auto* hud = uiCanvas->AddComponent<platform::MobileHud>();
        engine::Ref<SceneObject>* slots[] = {&hud->gasButton,     &hud->gradualGasButton, &hud->brakeButton,
                                             &hud->leftButton,    &hud->rightButton,      &hud->steeringWheel,
                                             &hud->handbrakeButton, &hud->NOSButton,      &hud->NOSButtonSteeringWheel};
        std::vector<SceneObject*> controls;
        for (auto* slot : slots) {
            // Every control starts shown, so each 0 in the result is the HUD's doing. The list
            // keeps the order of `slots`, which the expected strings rely on.
            controls.push_back(Panel("Control", true, uiCanvas));
            *slot = controls.back();
        }
        Make();
        // The tab has already run its frame and passed the stored scheme on. The HUD must pick it
        // up on activation, as no frame runs before the controls are read.
        uiCanvas->SetActive(true);
        std::string seen;
        for (SceneObject* c : controls) seen += c->activeSelf() ? '1' : '0';
        EXPECT_EQ(seen, shown) << "kontrol " << kontrol;
    }
}

} // namespace
