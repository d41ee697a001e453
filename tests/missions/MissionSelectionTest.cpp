/*
 * Checks the choice of a mission from both ends, which are joined only through the preferences: a
 * menu button stores gorev and GorevSistemi, and the game scene reads gorev to activate a course
 * and its scoring kind. It also checks the selection screen, which hides entries by their lock
 * keys. Object and field names are built from the same number, so a field wired to the wrong slot
 * shows up under that number. Keys are written before each scene load, since the behaviours act on
 * what they find in the frame that follows.
 */
#include <map>

#include "core/ilkBaslangicKod.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/GorevKilitSistemi.h"
#include "missions/GorevSecimi.h"
#include "tests/missions/MissionTestKit.h"

namespace {

using engine::Json;

// Used both to build the detectors and to inspect them, so each kind named in kScoredMissions must
// appear here too. A kind left out would be neither created nor checked.
const char* const kScoringKinds[] = {"StuntPuan", "TrafikCarpmaScripti", "SandalyeCarpScript",
                                     "KumCarp",   "KonilereCarp",        "UcakAltindanGec",
                                     "KutuCarp",  "TrafikTableCarp",     "ParkLambaCarp"};
// The collecting courses and their kinds; every other mission is won at a finish line.
const std::map<int, std::string> kScoredMissions = {
    {3, "StuntPuan"}, {7, "TrafikCarpmaScripti"}, {9, "SandalyeCarpScript"}, {10, "KumCarp"}, {11, "KonilereCarp"},
    {12, "UcakAltindanGec"}, {18, "KutuCarp"}, {20, "TrafikTableCarp"}, {25, "ParkLambaCarp"}};
// Courses laid out across the city switch their detection objects on with the course.
bool ActivatesDetectors(int mission) { return mission == 3 || mission == 7 || mission == 9 || mission == 10; }

// Builds the game scene's mission objects anew for each load, so that a course or kind found
// switched on was switched on by the selection behaviour in that load.
class MissionSelection : public MissionWorld {
protected:
    // The game scene's mission objects: thirty inactive courses, eight detection objects each
    // carrying every scoring kind disabled, and the selection behaviour that activates the course.
    void LoadGameScene(bool detectorsActive) {
        Json selection = {{"type", "GorevSecimi"}, {"Loading", {{"ref", "Loading"}}}};
        Json objects = {{{"name", "Loading"}, {"active", false}}};
        for (int n = 1; n <= 8; ++n) {
            Json kinds = Json::array();
            // All kinds start disabled, so an enabled one shows what the selection chose.
            for (const char* kind : kScoringKinds) kinds.push_back({{"type", kind}, {"enabled", false}});
            const std::string name = "Detector" + std::to_string(n);
            objects.push_back({{"name", name}, {"active", detectorsActive}, {"components", kinds}});
            selection["TespitObjesi" + std::to_string(n)] = {{"ref", name}};
        }
        for (int n = 1; n <= 30; ++n) {
            const std::string name = "Course" + std::to_string(n);
            objects.push_back({{"name", name}, {"active", false}});
            selection["Gorev" + std::to_string(n)] = {{"ref", name}};
        }
        objects.push_back({{"name", "Missions"}, {"components", {selection}}});
        ASSERT_TRUE(world.Scenes().LoadSceneFromData("GameScene", {{"objects", objects}}));
        Frames();
    }
    bool Enabled(int detector, const char* kind) {
        // The lookup by name returns a general component, while the enabled flag belongs to
        // Behaviour. If the kind is absent the cast gives null, and the answer is false rather
        // than a crash.
        auto* b = dynamic_cast<engine::Behaviour*>(
            world.FindByPath("Detector" + std::to_string(detector))->GetComponentByTypeName(kind));
        return b && b->enabled();
    }
};

TEST_F(MissionSelection, TheGameSceneActivatesTheChosenCourseAndItsScoringKind) {
    for (bool detectorsActive : {false, true}) {
        // 0 and 31 lie just outside the thirty missions. No course may appear for them and no
        // scoring kind may be enabled.
        for (int mission = 0; mission <= 31; ++mission) {
            SCOPED_TRACE("mission " + std::to_string(mission) + (detectorsActive ? ", detectors on" : ""));
            prefs().SetInt("gorev", mission);
            prefs().SetInt("GorevSistemi", 0); // the activation reads only the mission
            LoadGameScene(detectorsActive);
            for (int n = 1; n <= 30; ++n) EXPECT_EQ(Shown("Course" + std::to_string(n)), n == mission) << n;
            const auto scored = kScoredMissions.find(mission);
            for (int d = 1; d <= 8; ++d) {
                // The selection may switch detectors on but must not switch them off. Mission 11
                // shows the difference: its kind is enabled on all eight detectors, yet they stay
                // inactive if they were loaded that way.
                EXPECT_EQ(Shown("Detector" + std::to_string(d)), detectorsActive || ActivatesDetectors(mission)) << d;
                for (const char* kind : kScoringKinds)
                    EXPECT_EQ(Enabled(d, kind), scored != kScoredMissions.end() && scored->second == kind)
                        << d << " " << kind;
            }
        }
    }
}

TEST_F(MissionSelection, EachButtonStoresItsMissionAndLoadsTheGameScene) {
    Json objects = {{{"name", "Loading"}, {"active", false}},
                    {{"name", "Menu"}, {"components", {{{"type", "GorevSecimi"}, {"Loading", {{"ref", "Loading"}}}}}}}};
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Menu", {{"objects", objects}}));
    Frames();
    auto* menu = world.FindComponent<GorevSecimi>();
    for (int n = 1; n <= 30; ++n) {
        // Both traces of the previous button are cleared, so each of the thirty has to set the
        // flag and show the loading panel itself.
        prefs().SetInt("GorevSistemi", 0);
        world.FindByPath("Loading")->SetActive(false);
        // The method is found by its name as text, Gorev1Sec to Gorev30Sec, so this also fails
        // when one of them is not registered for the type.
        ASSERT_TRUE(engine::TypeRegistry::Get().Invoke(*menu, "Gorev" + std::to_string(n) + "Sec")) << n;
        EXPECT_EQ(prefs().GetInt("gorev"), n);
        EXPECT_EQ(prefs().GetInt("GorevSistemi"), 1) << n;
        EXPECT_TRUE(Shown("Loading")) << n;
    }
    // No frame has run since the first button, so all thirty requests are still waiting and the
    // menu is still the active scene.
    EXPECT_EQ(ActiveScene(), "Menu") << "the switch comes at the frame's end";
    EXPECT_TRUE(RunUntilScene("GameScene", 1));
}

// The selection screen's thirty entries, all shown to start with but those `hiddenAtStart` lists.
class LockScreen : public MissionWorld {
protected:
    // Reloads the screen with the lock keys as they stand now, then runs a frame so that
    // GorevKilitSistemi has applied them. Call it again after changing a key.
    void Open(std::initializer_list<int> hiddenAtStart = {}) {
        Json locks = {{"type", "GorevKilitSistemi"}};
        Json objects = Json::array();
        for (int n = 1; n <= 30; ++n) {
            const std::string name = "Entry" + std::to_string(n);
            bool shown = std::find(hiddenAtStart.begin(), hiddenAtStart.end(), n) == hiddenAtStart.end();
            objects.push_back({{"name", name}, {"active", shown}});
            locks["Gorev" + std::to_string(n)] = {{"ref", name}};
        }
        objects.push_back({{"name", "Locks"}, {"components", {locks}}});
        ASSERT_TRUE(world.Scenes().LoadSceneFromData("Menu", {{"objects", objects}}));
        Frames();
    }
    // One character per entry with entry 1 on the left, so a failed comparison shows at once which
    // entry differs.
    std::string Visible() {
        std::string s;
        for (int n = 1; n <= 30; ++n) s += Shown("Entry" + std::to_string(n)) ? '1' : '0';
        return s;
    }
    // Lets the real first-run behaviour write the keys instead of repeating its work here. The
    // check on key 30, the last one, stops the test if it has not run.
    void UnlockAllAsTheFirstRunDoes() {
        world.CreateObject("FirstRun")->AddComponent<ilkBaslangicKod>();
        Frames();
        ASSERT_EQ(prefs().GetInt("gorevkilit30"), 1);
    }
};

TEST_F(LockScreen, TheFirstRunShowsEveryEntry) {
    UnlockAllAsTheFirstRunDoes();
    Open();
    EXPECT_EQ(Visible(), std::string(30, '1'));
    // An open mission's entry keeps whatever state the screen gave it.
    Open({4});
    // Entry 4 starts hidden although its lock is open. The screen only ever hides entries, so an
    // open lock does not bring it back.
    EXPECT_EQ(Visible(), "111011111111111111111111111111");
}

TEST_F(LockScreen, ALockKeyThatIsZeroOrMissingHidesThatEntryOnly) {
    // Key 7 is not written at all, which is a different case from holding 0. Both must hide the
    // entry.
    for (int n = 1; n <= 30; ++n)
        if (n != 7) prefs().SetInt("gorevkilit" + std::to_string(n), 1);
    const std::string seventhHidden = "111111011111111111111111111111";
    Open();
    EXPECT_EQ(Visible(), seventhHidden) << "gorevkilit7 missing";

    // Only exactly zero means locked. Any other number, even 2 or -1, leaves the entry visible.
    const std::pair<int, std::string> cases[] = {
        {0, seventhHidden}, {1, std::string(30, '1')}, {2, std::string(30, '1')}, {-1, std::string(30, '1')}};
    for (const auto& [value, visible] : cases) {
        prefs().SetInt("gorevkilit7", value);
        Open();
        EXPECT_EQ(Visible(), visible) << "gorevkilit7 = " << value;
    }
}

} // namespace
