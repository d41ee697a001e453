/*
 * Tests the career menu's level grid, which shows three levels a page and draws each cell's lock,
 * highlight and stars from saved preferences. Most tests write the preferences first, then have
 * the selection build its cells, then read the cells back, because a cell shows what was stored
 * when it was built. Rebuilding leaves the old cells in place until the frame ends, so frames are
 * run between steps. Other tests cover the manager that turns the current world into preference
 * keys, the buttons that open a world, and the offer to unlock all levels.
 */
#include "career/LevelCell.h"
#include "career/LevelSelection.h"
#include "career/MenuTotalStars.h"
#include "career/RampsLevelPopup.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/career/CareerTestKit.h"

namespace {

// The menu's grid: the level selection with its "LevelsGrid" container and page buttons.
class CareerGrid : public CareerWorld {
protected:
    // The manager and the grid object exist before the selection is switched on, and the switch
    // comes after both page buttons are set. Nothing here sets selection->parent, which Cells()
    // reads: the component has to fill it itself.
    void SetUp() override {
        CareerWorld::SetUp();
        career = Career();
        engine::SceneObject* o = Object("LevelSelection");
        world.CreateObject("LevelsGrid", o);
        selection = o->AddComponent<LevelSelection>();
        selection->previous_btn = world.CreateObject("Previous", o);
        selection->next_btn = world.CreateObject("Next", o);
        o->SetActive(true);
        Frames();
    }

    // The cells of the page on show (the previous page's go at the end of the frame).
    std::vector<LevelCell*> Cells() {
        std::vector<LevelCell*> cells;
        // Without this test a rebuild within one frame would list the old cells ahead of the new
        // ones, and an index such as Cells()[1] would hit a dead cell.
        for (const auto& child : selection->parent->Children())
            if (!child->IsPendingDestroy()) cells.push_back(child->GetComponent<LevelCell>());
        return cells;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (LevelCell* c : Cells()) labels.push_back(c->text->text);
        return labels;
    }
    static bool Open(LevelCell* c) { return c->Owner()->GetComponent<engine::Button>()->interactable; }
    static bool Highlighted(LevelCell* c) { return c->selected->activeSelf(); }
    static bool Locked(LevelCell* c) { return c->locked->activeSelf(); }
    // The number in the key counts from 0 while labels count from 1: A_level_locked_1 opens LEVEL
    // 2. LEVEL 1 is open with no key at all.
    void Unlock(const std::string& world, int level, int state = 1) {
        prefs().SetInt(world + "_level_locked_" + std::to_string(level), state);
    }

    CareerManager* career = nullptr;
    LevelSelection* selection = nullptr;
};

TEST_F(CareerGrid, FreshInstallationOpensAndHighlightsOnlyLevelOne) {
    selection->SetGameplayType(0);
    EXPECT_EQ(career->CurrentWorldId, 0);
    EXPECT_EQ(selection->totalLevels, 20);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}));
    auto cells = Cells();
    EXPECT_TRUE(Open(cells[0]) && Highlighted(cells[0]) && !Locked(cells[0]));
    for (LevelCell* locked : {cells[1], cells[2]}) {
        EXPECT_FALSE(Open(locked));
        EXPECT_TRUE(Locked(locked));
        EXPECT_FALSE(Highlighted(locked));
    }
}

TEST_F(CareerGrid, TheLevelAfterTheLastFinishedOneIsHighlighted) {
    for (int level = 1; level <= 4; ++level) Unlock("A", level); // indices 0 to 3 finished in order
    // The page is set before the build, which keeps it. Page 1 starts at index 1 * 3 = 3, so it
    // shows LEVEL 4 to 6. Keys 1 to 4 open the grid up to index 4, hence LEVEL 5 has the highlight
    // and LEVEL 6, without a key, is locked.
    selection->currentTab = 1;
    selection->SetGameplayType(0);
    auto cells = Cells();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"LEVEL 4", "LEVEL 5", "LEVEL 6"}));
    EXPECT_TRUE(Open(cells[0]) && !Highlighted(cells[0]));
    EXPECT_TRUE(Open(cells[1]) && Highlighted(cells[1]));
    EXPECT_TRUE(!Open(cells[2]) && Locked(cells[2]));
}

TEST_F(CareerGrid, StarsAndHighlightFollowTheLockValue) {
    struct Case {
        int lock; // of level 1
        int stars;
        bool clickable, highlighted;
        float starsFill, fillerFill;
    };
    // The two pictures use different steps: three stars fill one to 3 * 0.3333 = 0.9999 and the
    // other to exactly 1. EXPECT_FLOAT_EQ allows only a few units in the last place, so rounding
    // the constants differently fails. In the last case a star is stored for a closed level, and
    // only the filler shows it.
    const Case cases[] = {
        {1, 2, true, true, 2 * 0.3333f, 0.666f},
        {1, 3, true, true, 3 * 0.3333f, 1.0f},
        {2, 2, true, false, 0.0f, 0.666f}, // tappable but not counted as played: no stars drawn
        {0, 1, false, false, 0.0f, 0.333f},
    };
    for (const Case& c : cases) {
        Unlock("A", 1, c.lock);
        prefs().SetInt("A_level_stars_1", c.stars);
        selection->SetGameplayType(0);
        // Index 1 is the cell labelled LEVEL 2, the one the keys ending in _1 belong to.
        LevelCell* cell = Cells()[1];
        EXPECT_EQ(Open(cell), c.clickable) << "lock " << c.lock;
        EXPECT_EQ(Highlighted(cell), c.highlighted) << "lock " << c.lock;
        EXPECT_FLOAT_EQ(cell->stars->fillAmount, c.starsFill) << "lock " << c.lock;
        EXPECT_FLOAT_EQ(cell->StarFiller->fillAmount, c.fillerFill) << "lock " << c.lock;
        Frames();
    }
}

TEST_F(CareerGrid, PageButtonsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        int levels, lastPage;
    };
    // The last page is the level count divided by three, rounded up, less one: 20 levels make 7
    // pages, so page 6; 4 levels make 2, so page 1. With 3 levels there is one page and both
    // buttons stay hidden.
    for (const Case c : {Case{20, 6}, Case{15, 4}, Case{3, 0}, Case{4, 1}}) {
        // The case before left the selection on its last page, and a new world does not reset it.
        selection->currentTab = 0;
        selection->SetWorldData(c.levels);
        EXPECT_FALSE(selection->previous_btn->activeSelf()) << c.levels;
        EXPECT_EQ(selection->next_btn->activeSelf(), c.lastPage != 0) << c.levels;
        for (int page = 1; page <= c.lastPage; ++page) selection->NextPage();
        EXPECT_EQ(selection->currentTab, c.lastPage) << c.levels;
        EXPECT_FALSE(selection->next_btn->activeSelf()) << c.levels;
        EXPECT_EQ(selection->previous_btn->activeSelf(), c.lastPage != 0) << c.levels;
        Frames();
    }
}

TEST_F(CareerGrid, PagingStaysOnRealPages) {
    selection->SetGameplayType(0);
    // Nine presses are more than the six there are pages for, so the extra ones must do nothing.
    // Page 6 starts at index 18, which leaves LEVEL 19 and 20.
    for (int i = 0; i < 9; ++i) selection->NextPage();
    EXPECT_EQ(selection->currentTab, 6);
    Frames();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"LEVEL 19", "LEVEL 20"})) << "the last page holds two levels";

    // The page is kept when the world changes, but not past the shorter world's end.
    selection->SetGameplayType(1);
    Frames();
    // 15 levels end on page 4, so page 6 is pulled back to it; its first index is 12, LEVEL 13.
    EXPECT_EQ(selection->currentTab, 4);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"LEVEL 13", "LEVEL 14", "LEVEL 15"}));

    for (int i = 0; i < 9; ++i) selection->PreviousPage();
    Frames();
    EXPECT_EQ(selection->currentTab, 0);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}));
}

// Keys 1 and 2 open indices 0 to 2, so the highlight starts on the third cell. Tapping the second
// one makes the move visible.
TEST_F(CareerGrid, OneTapSelectsTheLevelAndStartsTheWorldsScene) {
    Unlock("P", 1);
    Unlock("P", 2);
    selection->SetGameplayType(1);
    EXPECT_EQ(career->CurrentWorldId, 1);
    auto cells = Cells();
    ASSERT_TRUE(Highlighted(cells[2]));

    ASSERT_TRUE(cells[1]->Owner()->GetComponent<engine::Button>()->Click());
    // The suffix is the world's id and the value the level's index from 0, so LEVEL 2 is stored as
    // 1.
    EXPECT_EQ(prefs().GetInt("current_selected_level1"), 1);
    // Reading 0 could also mean the key is missing; HasKey shows that the tap wrote it.
    EXPECT_TRUE(prefs().HasKey("FREEROAM"));
    EXPECT_EQ(prefs().GetInt("FREEROAM"), 0);
    // Checked before the next frame and on the same cell pointers: the tap has to move the
    // highlight on the cells already shown.
    EXPECT_FALSE(Highlighted(cells[0]) || Highlighted(cells[2]));
    EXPECT_TRUE(Highlighted(cells[1]));
    Frames();
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(CareerGrid, LockedCellsCannotBeTapped) {
    selection->SetGameplayType(0);
    // A known value to compare with: a tap that got through would store index 2 here.
    prefs().SetInt("current_selected_level0", 0);
    EXPECT_FALSE(Cells()[2]->Owner()->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 0);
    // A tap that works reaches the load screen within a frame or so, so three frames would show a
    // switch that should not have begun.
    Frames(3);
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
}

TEST_F(CareerGrid, StartGameUsesTheCurrentWorldsScene) {
    career->CurrentWorldId = 2;
    selection->StartGame();
    EXPECT_TRUE(RunUntilScene("TestAlani"));
}

// Uses the plain career world, because CareerGrid builds its selection without a canvas or
// rectangles and so has no layout to measure.
TEST_F(CareerWorld, CareerCellsOfAPageFitSideBySideOnALandscapePhone) {
    Career();
    engine::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* o = Object("LevelSelection", canvas);
    o->AddComponent<engine::RectTransform>()->Stretch();
    world.CreateObject("LevelsGrid", o)->AddComponent<engine::RectTransform>()->Stretch();
    auto* selection = o->AddComponent<LevelSelection>();
    o->SetActive(true);
    selection->SetWorldData(3);

    auto& ui = engine::UiSystem::Instance();
    ui.SetScreenSize(1600, 720); // 20:9 in landscape
    std::vector<engine::UiRect> cells;
    // This is the first build, so no old cells are waiting to be destroyed and the children need
    // no filter.
    for (const auto& cell : selection->parent->Children()) {
        const engine::UiRect r = *ui.ScreenRectOf(*cell);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.xMax(), 1600);
        EXPECT_GE(r.height, 200) << "big enough for a thumb";
        for (const char* part : {"Label", "Stars", "StarFiller", "Locked", "Selected"}) {
            const engine::UiRect p = *ui.ScreenRectOf(*cell->FindChild(part));
            // Parts may overhang their cell by up to 12 on each side; a highlight frame drawn
            // slightly larger than the cell still passes.
            EXPECT_TRUE(p.x >= r.x - 12 && p.xMax() <= r.xMax() + 12 && p.y >= r.y - 12 && p.yMax() <= r.yMax() + 12)
                << part << " stays on its cell";
        }
        cells.push_back(r);
    }
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 1; i < cells.size(); ++i) EXPECT_GT(cells[i].x, cells[i - 1].xMax()) << "side by side, apart";
}

TEST(CareerKeys, BelongToTheWorldCurrentAtTheCall) {
    // The three tables run in parallel, indexed by world id. With two entries, 2 is the first id
    // past the end.
    engine::World world;
    auto* career = world.CreateObject("CareerManager")->AddComponent<CareerManager>();
    career->WorldsPrefsIds = {"A", "P"};
    career->WorldsLevelsNumber = {20, 15};
    career->WorldsSceneName = {"GameScene", "GameScene"};
    EXPECT_EQ(CareerManager::Instance(), career);

    career->SetLevelLockedState(3, 1);
    // Keys are put together at each call from the current world, so the same index 3 now reads
    // P_level_locked_3, which was not set, and the A value stays as it was.
    career->SetWorldData(1);
    EXPECT_EQ(career->GetLevelLockedState(3), 0);
    const uint64_t logFrom = engine::Log::NextSequence();
    career->SetLevelStars(3, 2);
    EXPECT_TRUE(engine::Log::ContainsSince("P_level_stars_3", logFrom));
    EXPECT_EQ(world.Prefs().GetInt("A_level_locked_3"), 1);
    EXPECT_EQ(world.Prefs().GetInt("P_level_stars_3"), 2);
    EXPECT_EQ(career->GetLevelStars(3), 2);

    // A world the table does not list has nothing rather than reading past the table.
    EXPECT_EQ(career->GetWorldLevelsNumber(5), 0);
    EXPECT_EQ(career->GetWorldSceneName(-1), "");
    EXPECT_EQ(career->GetWorldPrefsID(2), "");
}

TEST_F(CareerGrid, TheManagerOutlivesSceneLoadsAndStaysTheOnlyOne) {
    // A mark on this manager: finding 1 after the load shows that its state survived, not just
    // that some manager exists.
    career->CurrentWorldId = 1;
    Load("Menu");
    ASSERT_EQ(CareerManager::Instance(), career);
    EXPECT_EQ(career->CurrentWorldId, 1);

    // A scene that brings its own manager does not replace the run's.
    Career();
    Frames();
    EXPECT_EQ(CareerManager::Instance(), career);
    EXPECT_EQ(world.FindAllComponents<CareerManager>().size(), 1u);
}

class CareerWorldButtons : public CareerGrid {
protected:
    // Sets every field before switching the object on, as the component works out its texts and
    // lock from them. Without a lock, the unlock text and panel stay unset. The panel starts
    // hidden, so seeing it active proves that the component showed it.
    MenuTotalStars* Button(int id, int needed, bool withLock) {
        engine::SceneObject* o = Object("World" + std::to_string(id));
        o->AddComponent<engine::Button>();
        auto* stars = o->AddComponent<MenuTotalStars>();
        stars->Id = id;
        stars->TotalWorldStarsNeeded = needed;
        stars->WorldStarsStats = world.CreateObject("Stats", o)->AddComponent<engine::Text>();
        if (withLock) {
            stars->WolrdStarsUnlockStats = world.CreateObject("Unlock", o)->AddComponent<engine::Text>();
            stars->LockPanel = world.CreateObject("Lock", o);
            stars->LockPanel->SetActive(false);
        }
        stars->LevelSelection_ = selection;
        o->SetActive(true);
        Frames();
        return stars;
    }
};

TEST_F(CareerWorldButtons, ShowTheWorldsStarsOutOfThreePerLevel) {
    // Six levels with 2 stars give 12, out of 20 levels * 3 = 60. Index 25 lies past the 20 levels
    // and would make it 15 if it were counted.
    for (int level = 0; level < 6; ++level) prefs().SetInt("A_level_stars_" + std::to_string(level), 2);
    prefs().SetInt("A_level_stars_25", 3); // past the world's levels: not counted
    auto* stars = Button(0, 0, false);
    EXPECT_EQ(stars->WorldStarsStats->text, "12/60");
    EXPECT_EQ(career->CurrentWorldId, 0);
}

TEST_F(CareerWorldButtons, AWorldNeedingStarsStaysLockedSinceNoneAreAwarded) {
    auto* stars = Button(1, 1, true);
    EXPECT_EQ(stars->WolrdStarsUnlockStats->text, "UNLOCK: 0/1");
    EXPECT_TRUE(stars->LockPanel->activeSelf());
    EXPECT_FALSE(stars->Owner()->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(career->CurrentWorldId, 2) << "the total walks worlds 0 to 2 and leaves the last one current";
}

TEST_F(CareerWorldButtons, AnOpenWorldButtonShowsThatWorldsLevels) {
    prefs().SetInt("P_level_stars_0", 1);
    prefs().SetInt("C_level_stars_9", 3);
    // The total adds up all worlds: 1 from P and 3 from C make exactly the 4 needed, so reaching
    // the number is enough. Index 9 is the last of C's 10 levels and still counts.
    auto* stars = Button(2, 4, true);
    EXPECT_FALSE(stars->LockPanel->activeSelf());
    // Adding up the stars leaves world 2 current, which is also this button's id; setting 1 lets
    // the last check tell whether the tap changed it.
    career->CurrentWorldId = 1;
    ASSERT_TRUE(stars->Owner()->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(selection->totalLevels, 10);
    EXPECT_EQ(career->CurrentWorldId, 1) << "the tap does not change the world";
}

TEST_F(CareerGrid, UnlockAllOfferShowsUntilTheLastRampLevelIsOpen) {
    for (bool unlocked : {false, true}) {
        // Index 19 is LEVEL 20, the last of the ramp world.
        if (unlocked) prefs().SetInt("A_level_locked_19", 1);
        engine::SceneObject* o = Object("Offer");
        auto* offer = o->AddComponent<RampsLevelPopup>();
        offer->UnlockAllLevelsPopup = world.CreateObject("Popup");
        offer->UnlockAllLevelsPopup->SetActive(false);
        // No frame runs before the check, so the offer has to decide while it is being switched
        // on. That is also why each pass builds a new one after the key is set.
        o->SetActive(true);
        EXPECT_EQ(offer->UnlockAllLevelsPopup->activeSelf(), !unlocked);
    }
}

} // namespace
