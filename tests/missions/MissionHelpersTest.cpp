// The helpers the mission scenes add around the course rules: the detection object that
// rides with the chosen car, the camera's place during the countdown, and the NEXT button of the mission panels.
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "missions/CameraSpot.h"
#include "missions/FollowsPlayerCar.h"
#include "missions/GorevSecimi.h"
#include "missions/NextMissionButton.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"

namespace {

// Registers a car standing at x 40, z -25 as the player's vehicle, with 3 stored as the chosen car
// number. Detectors are created at y -200, far from the car, so a glance at the position tells one
// that rides along from one that was left alone.
class DetectorOnTheCar : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        prefs().SetInt("currentSelectedCar", 3);
        car = world.CreateObject("Golf-3");
        car->SetWorldPosition({40, 1, -25});
        auto* manager = world.CreateObject("VehicleManager")->AddComponent<platform::VehicleSceneManager>();
        manager->RegisterPlayerVehicle(car->AddComponent<platform::VehicleController>());
    }
    // The car number is set before any frame runs, so the component never updates with its default
    // number.
    engine::SceneObject* Detector(int carNumber) {
        engine::SceneObject* o = world.CreateObject("Detector" + std::to_string(carNumber));
        o->SetWorldPosition({0, -200, 0});
        o->AddComponent<FollowsPlayerCar>()->carNumber = carNumber;
        return o;
    }
    engine::SceneObject* car = nullptr;
};

TEST_F(DetectorOnTheCar, OnlyTheChosenCarsDetectorRidesWithIt) {
    engine::SceneObject* own = Detector(3);
    engine::SceneObject* other = Detector(4);
    Frames(2);
    EXPECT_NEAR(own->WorldPosition().x, 40, 0.5f);
    EXPECT_NEAR(own->WorldPosition().z, -25, 0.5f);
    EXPECT_FLOAT_EQ(other->WorldPosition().y, -200) << "another car's detector stays out of reach";
}

TEST_F(DetectorOnTheCar, OnlyTheDrivenCarsScoreLabelShows) {
    engine::SceneObject* ownLabel = world.CreateObject("Value3");
    engine::SceneObject* otherLabel = world.CreateObject("Value4");
    // Both labels start active, so the one found hidden was switched off by the detector whose
    // number is not the chosen one.
    Detector(3)->GetComponent<FollowsPlayerCar>()->carLabel = ownLabel;
    Detector(4)->GetComponent<FollowsPlayerCar>()->carLabel = otherLabel;
    Frames();
    EXPECT_TRUE(ownLabel->activeSelf());
    EXPECT_FALSE(otherLabel->activeSelf());
}

TEST_F(DetectorOnTheCar, StaysPutWithoutACar) {
    engine::SceneObject* own = Detector(3);
    // The manager was given this car in SetUp, so the detector has to cope with a registered
    // vehicle that no longer exists. It keeps its height of -200 rather than jumping elsewhere.
    world.Destroy(car);
    Frames(2);
    EXPECT_FLOAT_EQ(own->WorldPosition().y, -200);
}

TEST(CameraSpotTest, PutsTheCameraOnTheSpotOnceTheCourseStarts) {
    engine::World world;
    engine::SceneObject* camera = world.CreateObject("VehicleCamera");
    engine::SceneObject* spot = world.CreateObject("CameraSpot");
    // The spot stays inactive until its pose and Kamera are filled in, so whatever the component
    // does on activation finds them complete.
    spot->SetActive(false);
    spot->SetWorldPosition({700, 6, -590});
    spot->SetWorldRotation(engine::Quat::Euler(15, 0, 0));
    spot->AddComponent<CameraSpot>()->Kamera = camera;
    spot->SetActive(true);
    world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(camera->WorldPosition().x, 700, 1e-3f);
    EXPECT_NEAR(camera->WorldPosition().z, -590, 1e-3f);
    // Later the car camera owns it again: the spot does not hold it.
    camera->SetWorldPosition({0, 0, 0});
    world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(camera->WorldPosition().x, 0, 1e-3f);
}

// Sets up a button that reads the stored mission, the lock of the one after it and the course
// objects held by secim. A next mission counts only when its lock is open and its course exists,
// so the fixture opens all the locks and supplies just three courses.
class NextMission : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("Menu"); // any scene: the test's objects join the active one
        engine::SceneObject* o = world.CreateObject("CourseSwitch");
        // Left inactive for the whole test: secim only serves as the list of courses here and is
        // not meant to activate one itself.
        o->SetActive(false);
        secim = o->AddComponent<GorevSecimi>();
        // Gorev counts from zero while missions count from one, so mission 12 sits in slot 11. The
        // other slots stay empty, which is how a scene without that course looks to the button.
        for (int n : {12, 13, 30}) secim->Gorev[size_t(n - 1)] = world.CreateObject("Gorev" + std::to_string(n));
        button = world.CreateObject("Next")->AddComponent<NextMissionButton>();
        button->Secim = secim;
        for (int n = 1; n <= 30; ++n) prefs().SetInt("gorevkilit" + std::to_string(n), 1);
    }
    GorevSecimi* secim = nullptr;
    NextMissionButton* button = nullptr;
};

TEST_F(NextMission, OffersTheFollowingCourseOnlyWhenItIsHereAndOpen) {
    struct Case {
        int current;
        int lockOfNext;
        int expected;
    } cases[] = {
        {12, 1, 13}, // built and open
        {12, 0, 0},  // locked
        {13, 1, 0},  // mission 14 has no course in this scene
        {30, 1, 0},  // the last mission has no next
        {0, 1, 0},   // no mission was ever chosen
    };
    for (const Case& c : cases) {
        prefs().SetInt("gorev", c.current);
        // The lock belongs to the mission after the current one: for current 12 the key is
        // gorevkilit13. For current 30 it is gorevkilit31, so even an open key past the end must
        // not produce a mission 31.
        prefs().SetInt("gorevkilit" + std::to_string(c.current + 1), c.lockOfNext);
        EXPECT_EQ(button->NextMission(), c.expected) << "after mission " << c.current;
        // Opens the lock again, so that the closed one in the second case does not decide a later
        // case.
        prefs().SetInt("gorevkilit" + std::to_string(c.current + 1), 1);
    }
}

TEST_F(NextMission, SelectsTheNextMissionAndLoadsTheGameScene) {
    prefs().SetInt("gorev", 12);
    prefs().SetInt("GorevSistemi", 1);
    button->SelectNext();
    EXPECT_EQ(prefs().GetInt("gorev"), 13);
    EXPECT_EQ(prefs().GetInt("GorevSistemi"), 1);
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(NextMission, WithoutANextCourseGoesBackToTheMenu) {
    // Mission 14 has an open lock but no course in secim, so NextMission gives 0. That 0 must not
    // be stored as the mission, hence the check that gorev is still 13.
    prefs().SetInt("gorev", 13);
    button->SelectNext();
    EXPECT_EQ(prefs().GetInt("gorev"), 13);
    EXPECT_TRUE(RunUntilScene("LoadScreen") || ActiveScene() == "Menu");
}

} // namespace
