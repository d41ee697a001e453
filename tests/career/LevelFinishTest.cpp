/*
 * Plays the end of a career level in three ways: through the finish zone, through EndLevelScript's
 * own buttons, and through the separate EndScreenFunctions buttons. A finish or skip pays 1000
 * coins and unlocks the next level in the prefs, while the next-level buttons move the stored
 * selection and request a scene. Level indices start at 0, and the prefs keys carry the career's
 * number or its world id. Level() must run before a test touches the end script, finish zone or
 * car, and again after each scene load, because those objects belong to the scene.
 */
#include <cmath>

#include "career/EndLevelScript.h"
#include "career/EndScreenFunctions.h"
#include "career/LevelFinish.h"
#include "engine/audio/AudioListener.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/career/CareerTestKit.h"

namespace {

// A level with its end script, end screen and unlock-all-cars popup, a finish zone and the
// player's car standing on the spawn point.
class LevelFinishZone : public CareerWorld {
protected:
    void SetUp() override {
        CareerWorld::SetUp();
        career = Career();
        Frames(); // from its first frame on the manager outlives scene loads
        // With 200 coins to begin with, one payment gives 1200 and a second would give 2200, so
        // double payments stand out.
        prefs().SetInt("DahiliPara", 200);
    }
    // Builds the level for a career and level index and runs its first frame.
    void Level(int type, int level) {
        // The selection and world are stored before any level object exists, so the components
        // find them in place when they start.
        prefs().SetInt("GameplayType", type);
        prefs().SetInt("current_selected_level" + std::to_string(type), level);
        career->CurrentWorldId = type;
        engine::SceneObject* levelObject = world.CreateObject("Level");
        els = levelObject->AddComponent<EndLevelScript>();
        els->endScreen = world.CreateObject("EndScreen", levelObject);
        els->endScreen->SetActive(false);
        els->unlockAllCarsPopup = world.CreateObject("UnlockAllCars", levelObject);
        els->unlockAllCarsPopup->SetActive(false);
        // Kept inactive until its level is set, because the finish zone gets its end script from
        // that object when it starts.
        engine::SceneObject* zone = Object("Finish");
        zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
        finish = zone->AddComponent<LevelFinish>();
        finish->level = levelObject;
        zone->SetActive(true);
        spawn = world.CreateObject("SpawnPoint");
        spawn->SetLocalPosition({100, 0, 0}); // away from the finish until a test drives it in
        car = MakeCar(spawn);
        Frames();
    }
    std::string LockKey(int level) const {
        return career->GetWorldPrefsID(career->CurrentWorldId) + "_level_locked_" + std::to_string(level);
    }

    CareerManager* career = nullptr;
    EndLevelScript* els = nullptr;
    LevelFinish* finish = nullptr;
    engine::SceneObject* spawn = nullptr;
    Car car{};
};

TEST_F(LevelFinishZone, FinishingTheLastRampLevelPaysUnlocksRecordsAndGoesToTheMenu) {
    Level(0, 19);
    EXPECT_EQ(finish->endLevel.Get(), els);
    finish->OnZoneEnter(*car.body);
    EXPECT_TRUE(els->isEnded);
    // Finishing index n writes the lock entry of n + 1, where 1 means open. This happens even
    // after index 19, the last of the 20 levels.
    EXPECT_EQ(prefs().GetInt("A_level_locked_20"), 1);
    EXPECT_EQ(prefs().GetInt("FinishedLvl0"), 19);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_TRUE(els->endScreen->activeSelf());
    EXPECT_TRUE(els->unlockAllCarsPopup->activeSelf()) << "nothing writes is_car_bought_5";
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);

    els->NextLevel();
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 19) << "the selection stays on a real level";
    EXPECT_TRUE(RunUntilScene("Menu"));
}

TEST_F(LevelFinishZone, ALevelPaysAndUnlocksOncePerRun) {
    Level(1, 4);
    // Without gravity the car stays at the height it is put at, so only the moves below take it in
    // and out of the zone.
    car.root->GetComponent<engine::Rigidbody>()->useGravity = false;
    // Driven in, out and in again through the physics zone events.
    for (const engine::Vec3& at : {engine::Vec3{}, engine::Vec3{100, 0, 0}, engine::Vec3{}}) {
        car.root->SetWorldPosition(at);
        // The frames after each move let physics report the entry or exit.
        Frames(2);
        // This also wipes the genuine unlock from the first entry, so the final 0 shows that
        // neither the second entry nor the skip wrote it again.
        prefs().SetInt("P_level_locked_5", 0); // so a second unlock would show
    }
    EXPECT_TRUE(els->isEnded);
    els->SkipLevel(); // skipping a finished level goes on without paying again
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(prefs().GetInt("P_level_locked_5"), 0);
    EXPECT_EQ(prefs().GetInt("current_selected_level1"), 5);
}

TEST_F(LevelFinishZone, OnlyThisPlayersCarFinishesAndGetsTheConfetti) {
    Level(0, 3);
    auto* confetti = world.CreateObject("Confetti", finish->Owner())->AddComponent<engine::ParticleEmitter>();
    // With its own emission off, particles can come only from the finish.
    confetti->emitting = false;
    finish->confetti = confetti;
    Car other = MakeCar(spawn, true, false);
    Car notABody = MakeCar(spawn, false, true, "Player");
    finish->OnZoneEnter(*other.body);
    finish->OnZoneEnter(*notABody.body);
    EXPECT_FALSE(els->isEnded);
    // A refused car must not start the braking either, so the flag is checked along with the
    // level's end.
    EXPECT_FALSE(finish->SlowCar);
    EXPECT_EQ(confetti->ParticleCount(), 0);

    // Same tag and enabled sync as the first refused car; ownership is the only difference.
    Car mineOnline = MakeCar(spawn, true, true);
    finish->OnZoneEnter(*mineOnline.body);
    EXPECT_TRUE(els->isEnded);
    EXPECT_GT(confetti->ParticleCount(), 20);
}

TEST_F(LevelFinishZone, EveryCheckpointMustBeGoneFirst) {
    Level(0, 2);
    finish->CheckCheckpoints = true;
    engine::SceneObject* course = world.CreateObject("Course");
    finish->Checkpoints = {world.CreateObject("C1", course), world.CreateObject("C2", course)};
    finish->Checkpoints[0]->SetActive(false);
    // C1 is off but C2 is still on, and one remaining checkpoint is enough to block the finish.
    finish->OnZoneEnter(*car.body);
    EXPECT_FALSE(els->isEnded);
    // C2's own flag stays on; switching off its parent is what makes it count as gone.
    course->SetActive(false); // what counts is being active in the hierarchy
    finish->OnZoneEnter(*car.body);
    EXPECT_TRUE(els->isEnded);
}

TEST_F(LevelFinishZone, TheFinishingCarIsBrakedByDrag) {
    Level(0, 0);
    finish->OnZoneEnter(*car.body);
    EXPECT_EQ(finish->carRigid.Get(), car.root->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(prefs().HasKey("FinishedLvl0")) << "finishing level 0 never writes the record";
    std::vector<float> drags;
    for (int step = 0; step < 4; ++step) {
        // Called by hand with no frames in between, so each recorded value belongs to exactly one
        // step. The second step adds 10.07 to 11.07, and the later ones leave the drag at 21.14.
        finish->OnPhysicsStep();
        drags.push_back(finish->carRigid->drag);
    }
    EXPECT_NEAR(drags[0], 11.07f, 1e-4);
    EXPECT_NEAR(drags[1], 21.14f, 1e-4);
    EXPECT_NEAR(drags[3], 21.14f, 1e-4);
}

TEST_F(LevelFinishZone, TheRecordOfFinishedLevelsOnlyRises) {
    // The stored record, 7, is higher than the level about to be finished, so finishing index 3
    // must leave it alone while still unlocking index 4.
    prefs().SetInt("FinishedLvl1", 7);
    Level(1, 3);
    els->EndLevel();
    EXPECT_EQ(prefs().GetInt("FinishedLvl1"), 7);
    EXPECT_EQ(prefs().GetInt("P_level_locked_4"), 1);
}

TEST_F(LevelFinishZone, NextLevelGoesOnWhileTheCareerPlaysInARow) {
    struct Case {
        int type, level;
        const char* scene;
        int stored;
    };
    // Scene and selection follow different limits. The selection rises as long as the grid has
    // another level, so 9 becomes 10 in the parking career, while 19 and 14 are last in their
    // grids and stay. The scene depends on whether the career plays on, which is why index 9
    // stores 10 and still leads to the menu.
    const Case cases[] = {
        {0, 5, "GameScene", 6},
        {0, 19, "Menu", 19},
        {1, 8, "GameScene", 9},
        {1, 9, "Menu", 10}, // the parking career stops after index 9 though its grid has 15
        {1, 14, "Menu", 14},
        {2, 0, "GameScene", 1},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh scene, so the previous case's level objects cannot answer
        // for the new one.
        Load("LoadScreen");
        Level(c.type, c.level);
        els->NextLevel();
        EXPECT_EQ(prefs().GetInt("current_selected_level" + std::to_string(c.type)), c.stored) << c.type << "/" << c.level;
        EXPECT_TRUE(RunUntilScene(c.scene)) << c.type << "/" << c.level;
    }
}

TEST_F(LevelFinishZone, ADoubleTapOnNextMovesOnOneLevel) {
    Level(0, 0);
    finish->OnZoneEnter(*car.body);
    // Two taps in one frame, and a skip after them: the player lands on level 2, the one
    // the finish unlocked.
    els->NextLevel();
    // The first tap has already moved the selection from 0 to 1. If this one counted it would
    // reach 2, and the skip could add another payment and unlock.
    els->NextLevel();
    els->SkipLevel();
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 1);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_FALSE(prefs().HasKey("A_level_locked_2"));
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(LevelFinishZone, SkippingPaysAndAdvancesLikeAFinishWithinTheCareer) {
    Level(0, 6);
    els->SkipLevel();
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(prefs().GetInt("A_level_locked_7"), 1);
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 7);
    EXPECT_TRUE(RunUntilScene("GameScene"));

    Load("LoadScreen");
    // Index 20 lies just past the ramp's last level, 19. The coins carry over the load, so an
    // unchanged 1200 means that this skip paid nothing.
    Level(0, 20);
    els->SkipLevel();
    EXPECT_FALSE(els->isEnded);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
}

TEST_F(LevelFinishZone, RestartAndGarageButtonsRoute) {
    for (const std::string scene : {"GameScene", "Menu"}) {
        Load("LoadScreen");
        // The level is rebuilt on each pass because the previous button press led to another
        // scene.
        Level(0, 1);
        if (scene == "GameScene") els->RestartLevel();
        else els->GoGarage();
        Frames();
        EXPECT_EQ(ActiveScene(), "LoadScreen") << scene;
        EXPECT_TRUE(RunUntilScene(scene)) << scene;
    }
}

TEST_F(LevelFinishZone, PauseStopsTimeAndSoundAndResumeRestoresThem) {
    Level(0, 1);
    els->Pause();
    EXPECT_EQ(world.time().timeScale, 0);
    // The listener's pause is static and belongs to no level object, so resuming has to undo it
    // explicitly, just like the time scale.
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    els->ResumePause();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(engine::AudioListener::IsPaused());
}

TEST(EndScreenResult, StarsForTheFallsAndTheTimeInMinutesAndSeconds) {
    struct StarCase {
        int respawns, stars;
    };
    // No fall earns three stars, one or two falls earn two, and from three on it stays at one, so
    // even 40 falls leave a star.
    for (const StarCase c : {StarCase{0, 3}, StarCase{1, 2}, StarCase{2, 2}, StarCase{3, 1}, StarCase{40, 1}})
        EXPECT_EQ(EndLevelScript::StarsFor(c.respawns), c.stars) << c.respawns << " respawns";
    struct TimeCase {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 9.99 s reads 0:09. Seconds are padded to two digits
    // but minutes are not. Negative and NaN times read 0:00; NaN has to be caught before the
    // conversion, since turning it into an integer is undefined in C++.
    for (const TimeCase c : {TimeCase{0, "0:00"}, TimeCase{9.99f, "0:09"}, TimeCase{65, "1:05"}, TimeCase{600, "10:00"},
                             TimeCase{-3, "0:00"}, TimeCase{std::nanf(""), "0:00"}})
        EXPECT_EQ(EndLevelScript::TimeText(c.seconds), c.text) << c.seconds << " s";
}

// The end screen's stars and time, as a run earns them: each fall back to a checkpoint costs,
// and the clock runs from the car's first move, not through the start lights.
TEST_F(LevelFinishZone, TheEndScreenLightsTheStarsEarnedAndShowsTheTimeDriven) {
    Level(0, 3);
    auto* manager = world.CreateObject("VehicleSceneManager")->AddComponent<platform::VehicleSceneManager>();
    auto* controller = car.root->AddComponent<platform::VehicleController>();
    // The clock waits for the active vehicle to move, so the manager must point at this controller
    // before the frames run.
    manager->activePlayerVehicle = controller;
    engine::SceneObject* row = world.CreateObject("Stars", els->endScreen.Get());
    for (int i = 0; i < 3; ++i) {
        // Each star holds a child named Lit, which starts hidden and is switched on when the star
        // is earned.
        engine::SceneObject* lit = world.CreateObject("Lit", world.CreateObject("Star", row));
        lit->SetActive(false);
    }
    els->starFiller = row;
    engine::SceneObject* label = world.CreateObject("Time", els->endScreen.Get());
    auto* time = label->AddComponent<engine::Text>();
    els->LevelTimer = label;

    for (int i = 0; i < 120; ++i) world.RunFrame(1.0f / 60.0f); // the start lights: standing still
    controller->speed = 80;
    // The extra half second keeps small errors in the summed frame times away from a whole second.
    // Had the two seconds of standing still counted, the label would read 1:07.
    for (int i = 0; i < 65 * 60 + 30; ++i) world.RunFrame(1.0f / 60.0f); // 65.5 s
    // One fall lowers the result from three stars to two.
    els->RespawnPlayer(); // back to the spawn point once
    finish->OnZoneEnter(*car.body);
    EXPECT_EQ(time->text, "1:05");
    int lit = 0;
    for (size_t i = 0; i < row->ChildCount(); ++i) lit += row->Child(i)->FindChild("Lit")->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 2);
    EXPECT_TRUE(row->Child(0)->FindChild("Lit")->activeSelf()) << "the stars light from the left";
    Frames(30);
    // The streamed text is printed only when the check fails, so it describes the failure: the
    // label is expected to stay fixed after the finish.
    EXPECT_EQ(time->text, "1:05") << "the clock runs on past the finish";
}

class EndLevelScreen : public LevelFinishZone {
protected:
    // Needs a level built beforehand, because it pauses through that level's end script. The frame
    // runs first, so the buttons have started by then.
    EndScreenFunctions* Screen() {
        auto* screen = world.CreateObject("EndScreenButtons")->AddComponent<EndScreenFunctions>();
        Frames();
        els->Pause(); // the screen may be shown over a paused game
        return screen;
    }
};

TEST_F(EndLevelScreen, NextLevelMovesOnThroughTheWorldsAndReloadsTheScene) {
    struct Case {
        int type, level;
        int world, stored;
    };
    // After a world's last level the next world starts at 0 on the same course.
    for (const Case c : {Case{0, 4, 0, 5}, Case{0, 19, 1, 0}, Case{1, 14, 2, 0}}) {
        // The button reloads the scene it is pressed in, so the case has to begin in the scene it
        // expects to return to.
        Load("GameScene");
        Level(c.type, c.level);
        Screen()->NextLevel();
        EXPECT_EQ(world.time().timeScale, 1);
        EXPECT_FALSE(engine::AudioListener::IsPaused());
        EXPECT_EQ(career->CurrentWorldId, c.world) << c.type << "/" << c.level;
        EXPECT_EQ(prefs().GetInt("current_selected_level" + std::to_string(c.type)), c.stored);
        EXPECT_EQ(prefs().GetInt("GameplayType"), c.type);
        Frames();
        EXPECT_EQ(ActiveScene(), "LoadScreen");
        EXPECT_TRUE(RunUntilScene("GameScene"));
    }
}

TEST_F(EndLevelScreen, ADoubleTapOnNextMovesOnOneLevel) {
    Level(0, 3);
    EndScreenFunctions* screen = Screen();
    screen->NextLevel();
    // A second tap that counted would store 5. The world is checked as well, since a tap can also
    // move that.
    screen->NextLevel();
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 4);
    EXPECT_EQ(career->CurrentWorldId, 0);
}

TEST_F(EndLevelScreen, ASelectionPastTheWorldsEndStillLandsOnARealLevel) {
    // Index 25 is beyond the 20 levels of world 0. Simply adding one would store 26; instead it is
    // treated like the last level and leads to world 1 at 0.
    Level(0, 25);
    Screen()->NextLevel();
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 0);
    EXPECT_EQ(career->CurrentWorldId, 1);
}

TEST_F(EndLevelScreen, HomeAndReplayUnpauseAndRoute) {
    // World 0 is configured with GameScene, so coming back to TestAlani shows that replay follows
    // the active scene and not the world's scene name.
    Load("TestAlani");
    Level(0, 2);
    Screen()->Reply();
    EXPECT_EQ(world.time().timeScale, 1);
    Frames();
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(RunUntilScene("TestAlani")) << "replay reloads the scene it was pressed in";

    // The reload replaced the scene, so the home button needs a new level and end script to pause
    // through.
    Level(0, 2);
    Screen()->GoHome();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(engine::AudioListener::IsPaused());
    EXPECT_TRUE(RunUntilScene("Menu"));
}

} // namespace
