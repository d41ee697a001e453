/*
 * Drives the collecting missions from scene data: a JSON scene is loaded, tagged colliders are
 * handed straight to OnZoneEnter, and the score, label, panels, unlock key, coins and log are
 * checked. The table of kinds feeds the tests that run over several scoring types, while the
 * Course fixture builds the scene and finds the component through its base class. Prefs outlive a
 * scene load, so the tests put coins and unlock keys back by hand before they count again. The
 * last test needs no scene and reads field names from the type registry.
 */
#include "core/Wallet.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/CourseScoring.h"
#include "tests/missions/MissionTestKit.h"

namespace {

// Each collecting course as the game plays it.
struct CollectKind {
    // Used both as the component type in the scene JSON and as the key for looking it up in the
    // registry.
    const char* type;
    const char* tag;
    int points;
    // A whole multiple of points, because the number of contacts needed is found by integer
    // division: 100 / 10 = 10 for StuntPuan.
    int goal;
    const char* contactLog;
    const char* goalLog; // before "Finish sistemi devreye girdi"; null for none
};
// Tags must differ from one another, and each needs mixed case: the tests use the other kinds'
// tags and the upper and lower case forms as contacts that must not score.
const CollectKind kKinds[] = {
    {"StuntPuan", "PuanObjeleri", 10, 100, "Puan objesine çarptı", "100 puana ulaştı"},
    {"TrafikCarpmaScripti", "Trafik Arabalar", 1, 3, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"SandalyeCarpScript", "Sandalye", 1, 50, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"KumCarp", "Kum", 1, 5, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"KonilereCarp", "Koni", 1, 20, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"UcakAltindanGec", "Ucak", 1, 3, "Puan objesine çarptı", nullptr},
    {"KutuCarp", "Kutu", 1, 7, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"TrafikTableCarp", "TrafikTable", 1, 5, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
    {"ParkLambaCarp", "ParkLambasi", 1, 10, "Görev Objesine Çarptı", "Hedefe Ulaştı"},
};

// A detection object carrying one scoring kind, with its score label and display, on a course
// that pays 300 coins and opens mission 12.
class Course : public MissionWorld {
protected:
    // Coins go into the prefs before the load, so the course starts from them. The result is null
    // when the component is no CourseScoring, and it belongs to the loaded scene, so the next Load
    // needs a fresh pointer.
    CourseScoring* Load(const std::string& type, int coins = 1000) {
        prefs().SetInt("DahiliPara", coins);
        engine::Json scoring = {{"type", type},
                                {"PuanText", {{"ref", "Hud/Score"}}},
                                {"SkorTexti", {{"ref", "Hud/ScoreBox"}}},
                                {"topladiginda", "coin"}};
        // Must come before scoring is copied into the Detector object below; wiring added later
        // would not reach the scene.
        WireWin(scoring, 300, "gorevkilit12", 1);
        engine::Json objects = WinPanels();
        // ScoreBox starts inactive, so finding it shown afterwards proves that the course switched
        // it on.
        objects.push_back({{"name", "Hud"},
                           {"children",
                            {{{"name", "Score"}, {"components", {{{"type", "Text"}}}}},
                             {{"name", "ScoreBox"}, {"active", false}}}}});
        objects.push_back({{"name", "Detector"},
                           {"components", {{{"type", "AudioSource"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}, scoring}}});
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("GameScene", {{"objects", objects}}));
        Frames();
        // Moves the mark past whatever loading logged, so Lines and the counts start with the
        // first contact.
        ForgetLog();
        return dynamic_cast<CourseScoring*>(world.FindByPath("Detector")->GetComponentByTypeName(type));
    }
    std::string Label() { return world.FindByPath("Hud/Score")->GetComponent<engine::Text>()->text; }
    bool Sounding() { return world.FindByPath("Detector")->GetComponent<engine::AudioSource>()->isPlaying(); }
    // Logged lines from the test's mark on, in order.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::LinesSince(logMark)) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(Course, ConesTheTwentiethWinsAndTheTwentyFirstPaysNothing) {
    CourseScoring* cones = Load("KonilereCarp");
    ASSERT_NE(cones, nullptr);
    EXPECT_TRUE(Shown("Hud/ScoreBox"));
    EXPECT_EQ(cones->dahiliPara, 1000);
    EXPECT_EQ(Label(), "0");

    // Stops one short of the goal of 20, to show that nothing is won or paid at 19.
    for (int i = 1; i <= 19; ++i) {
        engine::Collider& cone = Touching("Koni", "Cone");
        cones->OnZoneEnter(cone);
        // Destruction is deferred, so the reference is still good here although the cone has been
        // collected.
        EXPECT_TRUE(cone.Owner()->IsPendingDestroy()) << i;
    }
    EXPECT_TRUE(Sounding());
    Frames();
    EXPECT_EQ(world.FindByPath("Cone"), nullptr) << "collected cones leave at the frame's end";
    EXPECT_EQ(cones->puan, 19);
    EXPECT_EQ(Label(), "19");
    EXPECT_TRUE(ShowsRunning());
    // Asks for the key itself, since GetInt alone could not tell a missing key from a stored 0.
    EXPECT_FALSE(prefs().HasKey("gorevkilit12"));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(LoggedCount("Görev Objesine Çarptı"), 19);

    // Coins earned on the way are kept: the reward goes onto the balance of the moment.
    Wallet::Current().Earn(50, "a pick-up on the way");
    ForgetLog();
    cones->OnZoneEnter(Touching("Koni", "Cone"));
    EXPECT_EQ(cones->puan, 20);
    EXPECT_TRUE(ShowsWin());
    EXPECT_EQ(prefs().GetInt("gorevkilit12"), 1);
    // 1000 at the start + 50 earned on the way + 300 reward. Paying onto the balance read at load
    // would give 1300.
    EXPECT_EQ(Coins(), 1350);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Görev Objesine Çarptı", "Hedefe Ulaştı", "Finish sistemi devreye girdi"}));

    // The course is over: a 21st cone neither scores nor writes the key nor pays.
    prefs().SetInt("gorevkilit12", 0);
    // With the key back at 0 and the log mark moved, a second win would show as a 1 or as a new
    // line.
    ForgetLog();
    engine::Collider& late = Touching("Koni", "Late");
    cones->OnZoneEnter(late);
    Frames();
    EXPECT_EQ(cones->puan, 20);
    EXPECT_EQ(Label(), "20");
    EXPECT_EQ(prefs().GetInt("gorevkilit12"), 0);
    EXPECT_EQ(Coins(), 1350);
    EXPECT_TRUE(ShowsWin());
    // A contact after the win is left in the scene, unlike the collected cones.
    EXPECT_NE(world.FindByPath("Late"), nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Course, EveryKindCollectsItsOwnTagUpToItsGoal) {
    for (const CollectKind& kind : kKinds) {
        SCOPED_TRACE(kind.type);
        CourseScoring* scoring = Load(kind.type);
        ASSERT_NE(scoring, nullptr);
        // Guards against a kind that reports its base's name or another kind's.
        ASSERT_EQ(scoring->TypeName(), kind.type);

        // Only the exact tag counts: no other case, no extra or missing space, no other kind's tag.
        const std::string tag = kind.tag;
        std::string upper = tag, lower = tag;
        // The cast matters because toupper is undefined for negative char values.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        // The last two entries are the tag without its final letter and an empty tag.
        std::vector<std::string> misses = {upper, lower, " " + tag, tag + " ", tag.substr(0, tag.size() - 1), ""};
        if (tag.find(' ') != std::string::npos) misses.push_back("TrafikArabalar");
        for (const CollectKind& other : kKinds)
            if (&other != &kind) misses.push_back(other.tag);
        for (const std::string& miss : misses) scoring->OnZoneEnter(Touching(miss, "Miss"));
        EXPECT_EQ(scoring->puan, 0);
        EXPECT_TRUE(Lines().empty());

        // For StuntPuan 10 contacts are needed: the loop makes 9, giving 90 = 100 - 10, and the
        // contact after it reaches 100.
        const int needed = kind.goal / kind.points;
        for (int i = 1; i < needed; ++i) scoring->OnZoneEnter(Touching(kind.tag));
        EXPECT_EQ(scoring->puan, kind.goal - kind.points);
        EXPECT_TRUE(ShowsRunning());
        EXPECT_EQ(Coins(), 1000);
        scoring->OnZoneEnter(Touching(kind.tag));
        EXPECT_EQ(scoring->puan, kind.goal);
        EXPECT_TRUE(ShowsWin());
        EXPECT_EQ(prefs().GetInt("gorevkilit12"), 1);
        EXPECT_EQ(Coins(), 1300);
        Frames();
        EXPECT_EQ(Label(), std::to_string(kind.goal));

        EXPECT_EQ(LoggedCount(kind.contactLog), needed);
        EXPECT_EQ(LoggedCount("Finish sistemi devreye girdi"), 1);
        const std::vector<std::string> lines = Lines();
        // Takes just the tail, two lines or one when the kind has no goal line, because the lines
        // before it vary: StuntPuan also logs its score.
        const std::vector<std::string> ending(lines.end() - (kind.goalLog ? 2 : 1), lines.end());
        if (kind.goalLog) EXPECT_EQ(ending, (std::vector<std::string>{kind.goalLog, "Finish sistemi devreye girdi"}));
        else EXPECT_EQ(ending, std::vector<std::string>{"Finish sistemi devreye girdi"});
        // Load resets the coins but not this key; left at 1, it would let the next kind pass
        // without writing it.
        prefs().SetInt("gorevkilit12", 0);
    }
}

TEST_F(Course, StuntPointsLogEachNewScoreAfterTheContact) {
    CourseScoring* stunts = Load("StuntPuan");
    std::vector<std::string> expected;
    for (int score = 10; score <= 30; score += 10) {
        stunts->OnZoneEnter(Touching("PuanObjeleri"));
        Frames();
        EXPECT_EQ(Label(), std::to_string(score));
        // Three contacts give six lines: the contact text, then 10, and so on up to 30.
        expected.insert(expected.end(), {"Puan objesine çarptı", std::to_string(score)});
    }
    EXPECT_EQ(Lines(), expected);
}

// The car carries eight detection objects, each with its own score: whichever reaches the goal
// first wins the run, and the others reaching it later pay nothing more. A reload of the scene
// is a new run, which pays again.
TEST_F(Course, OneRunPaysOnceHoweverManyDetectorsReachTheGoal) {
    // Both detectors share one label and one unlock key, but each keeps its own puan.
    const auto loadTwoDetectors = [&] {
        engine::Json objects = WinPanels();
        objects.push_back({{"name", "Hud"},
                           {"children", {{{"name", "Score"}, {"components", {{{"type", "Text"}}}}}}}});
        for (const char* name : {"Front", "Back"}) {
            engine::Json sand = {{"type", "KumCarp"}, {"PuanText", {{"ref", "Hud/Score"}}}};
            WireWin(sand, 300, "gorevkilit11", 1);
            objects.push_back({{"name", name},
                               {"components", {{{"type", "AudioSource"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}, sand}}});
        }
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("GameScene", {{"objects", objects}}));
        Frames();
    };
    const auto collectFive = [&](const char* detector) {
        // Looked up on every call, because a reload replaces the detectors.
        auto* sand = dynamic_cast<CourseScoring*>(world.FindByPath(detector)->GetComponentByTypeName("KumCarp"));
        // Five piles at 1 point each are exactly KumCarp's goal.
        for (int i = 0; i < 5; ++i) sand->OnZoneEnter(Touching("Kum", "Pile"));
        Frames();
        return sand->puan;
    };
    prefs().SetInt("DahiliPara", 1000);
    loadTwoDetectors();
    EXPECT_EQ(collectFive("Front"), 5);
    EXPECT_TRUE(ShowsWin());
    EXPECT_EQ(Coins(), 1300);

    // Cleared so that a write by the second detector would be seen.
    prefs().SetInt("gorevkilit11", 0);
    collectFive("Back");
    EXPECT_EQ(Coins(), 1300) << "the run was already won";
    EXPECT_EQ(prefs().GetInt("gorevkilit11"), 0);

    loadTwoDetectors();
    EXPECT_TRUE(ShowsRunning());
    collectFive("Back");
    // Coins are not reset between the runs: 1300 + 300.
    EXPECT_EQ(Coins(), 1600) << "a new run pays again";
    EXPECT_EQ(prefs().GetInt("gorevkilit11"), 1);
}

// Scene data and the tools that write it list the fields in this order.
TEST(MissionFields, AreListedInSceneDataOrder) {
    const auto names = [](const char* type) {
        std::vector<std::string> fields;
        for (const engine::FieldInfo& f : engine::TypeRegistry::Get().Find(type)->fields) fields.push_back(f.name);
        return fields;
    };
    // The fields that the finish and collecting types share, listed after each type's own.
    const std::vector<std::string> finishTail = {"ArabaKontrolCanvasi", "PauseMenuButonKaldir", "dahiliPara", "ParaOdulu",
                                                 "SonrakiGorevKoduPrefsi", "SonrakiGorevAcikKapaliDegeri",
                                                 "rewardLabel"};
    // Takes head by value, so appending the tail leaves the caller's list alone.
    const auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), finishTail.begin(), finishTail.end());
        return head;
    };
    EXPECT_EQ(names("FinishScript"), with({"GörevTamamlandi", "DevredekiGorevObjesi"}));
    // StuntPuan has SkorTexti after DevredekiGorevObjesi, the other collecting kinds before it,
    // hence its own check and the skip in the loop.
    EXPECT_EQ(names("StuntPuan"),
              with({"PuanText", "puan", "topladiginda", "GörevTamamlandi", "DevredekiGorevObjesi", "SkorTexti"}));
    for (const CollectKind& kind : kKinds) {
        if (std::string(kind.type) == "StuntPuan") continue;
        EXPECT_EQ(names(kind.type),
                  with({"PuanText", "puan", "topladiginda", "GörevTamamlandi", "SkorTexti", "DevredekiGorevObjesi"}))
            << kind.type;
    }
    // Compared without the shared tail: this type has its own complete list, with the two canvas
    // and pause button fields in the middle.
    EXPECT_EQ(names("GorevScripti"),
              (std::vector<std::string>{"timer", "Engel", "Kamera", "GorevSuresi", "geriSayacObje", "GorevSistemiKomple",
                                        "ArabaKontrolCanvasi", "PauseMenuButonKaldir", "SureBittiCanvas", "Araba",
                                        "PozisyonXdegeri", "PozisyonYdegeri", "PozisyonZdegeri", "RotasyonXdegeri",
                                        "RotasyonYdegeri", "RotasyonZdegeri"}));
}

} // namespace
