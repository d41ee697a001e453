/*
 * Checks how a game scene is set up from the preferences: which area and level are shown, where
 * the car appears, how the start sequence runs, and which highway scene is loaded. Most tests
 * write the preferences, build a small scene by hand and then activate the object under test,
 * because activation is what makes it read its settings. Fields and preferences therefore have to
 * be in place before SetActive(true). The network car test differs: it sets the offsets after
 * activation and calls the placement method itself.
 */
#include <optional>

#include "career/SpawnLevel.h"
#include "career/StartLevel.h"
#include "career/StartSemaphore.h"
#include "career/TrafficModeController.h"
#include "engine/log/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/career/CareerTestKit.h"

#include <set>

namespace {

using engine::Vec3;

class LevelStart : public CareerWorld {
protected:
    // The game scene's areas with three mega-ramp and two parking levels, all hidden.
    StartLevel* Areas() {
        // The component is returned with its fields filled but not yet started; the test activates
        // the owner once its preferences are written.
        engine::SceneObject* o = Object("StartLevel");
        auto* start = o->AddComponent<StartLevel>();
        auto area = [&](const char* name) {
            engine::SceneObject* a = world.CreateObject(name);
            a->SetActive(false);
            return a;
        };
        start->ParkingParent = area("Parking");
        start->MegaRampParent = area("MegaRamp");
        start->CityParent = area("City");
        start->CityLevel = area("CityLevel");
        for (int i = 0; i < 3; ++i) start->levels.push_back(area(("Ramp" + std::to_string(i)).c_str()));
        for (int i = 0; i < 2; ++i) start->ParkingLevels.push_back(area(("Park" + std::to_string(i)).c_str()));
        return start;
    }
    // Index of the first level that is switched on, or nullopt when the whole list is hidden.
    // Levels after the first active one are not looked at.
    static std::optional<int> ActiveLevel(const std::vector<engine::Ref<engine::SceneObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) return int(i);
        return std::nullopt;
    }
};

TEST_F(LevelStart, ShowsTheAreaOfTheGameplayTypeAndTheSelectedLevel) {
    struct Case {
        int type, selected;
        bool parking, ramp, city, cityLevel;
        std::optional<int> ramps, parkings;
    };
    const Case cases[] = {
        {1, 0, true, false, true, false, std::nullopt, 0},
        {1, 1, true, false, true, false, std::nullopt, 1},
        {0, 2, false, true, false, false, 2, std::nullopt}, // the city level keeps its scene state
        {2, 1, false, false, true, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each round gets a new scene and a new set of hidden areas, so whatever is visible
        // afterwards was switched on in this round.
        Load("LoadScreen");
        prefs().SetInt("GameplayType", c.type);
        // The selected level has one key per gameplay type: type 1 reads current_selected_level1,
        // type 0 reads current_selected_level0.
        prefs().SetInt("current_selected_level" + std::to_string(c.type), c.selected);
        StartLevel* start = Areas();
        start->Owner()->SetActive(true);
        Frames();
        EXPECT_EQ(start->currentLevel, c.selected);
        EXPECT_EQ(start->ParkingParent->activeSelf(), c.parking) << "type " << c.type;
        EXPECT_EQ(start->MegaRampParent->activeSelf(), c.ramp) << "type " << c.type;
        EXPECT_EQ(start->CityParent->activeSelf(), c.city) << "type " << c.type;
        EXPECT_EQ(start->CityLevel->activeSelf(), c.cityLevel) << "type " << c.type;
        EXPECT_EQ(ActiveLevel(start->levels), c.ramps) << "type " << c.type;
        EXPECT_EQ(ActiveLevel(start->ParkingLevels), c.parkings) << "type " << c.type;
    }
}

TEST_F(LevelStart, ASelectionPastTheCourseKeepsThePlayerOnItsLastLevel) {
    prefs().SetInt("GameplayType", 0);
    prefs().SetInt("current_selected_level0", 3); // one past the course, as after its last level
    StartLevel* start = Areas();
    start->Owner()->SetActive(true);
    Frames();
    EXPECT_TRUE(start->MegaRampParent->activeSelf());
    // Three ramps have indices 0 to 2, so selection 3 is pulled back to 2, and the corrected value
    // is also written to the preferences.
    EXPECT_EQ(ActiveLevel(start->levels), 2);
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 2) << "the end screen counts from the level played";
}

class SpawnPlacement : public CareerWorld {
protected:
    SpawnLevel* SpawnPointAt(const Vec3& position) {
        engine::SceneObject* o = Object("SpawnPoint");
        // Position and turn are set before the component exists, so it cannot start from a spawn
        // point still at the origin.
        o->SetLocalPosition(position);
        o->SetLocalRotation(engine::Quat::Euler(0, 90, 0));
        return o->AddComponent<SpawnLevel>();
    }
    std::vector<engine::SceneObject*> Cars(engine::SceneObject* spawn) {
        std::vector<engine::SceneObject*> cars;
        for (const auto& c : spawn->Children()) cars.push_back(c.get());
        return cars;
    }
};

TEST_F(SpawnPlacement, AloneTheSelectedCarStandsTwoUnitsAboveTheSpawnPoint) {
    for (int type : {1, 0, 2}) {
        Load("LoadScreen");
        prefs().SetInt("GameplayType", type);
        prefs().SetInt("isMultiplayer", 0);
        prefs().SetInt("currentSelectedCar", 3);
        SpawnLevel* spawn = SpawnPointAt({5, 1, -4});
        spawn->Owner()->SetActive(true);
        ASSERT_EQ(Cars(spawn->Owner()).size(), 1u) << type;
        engine::SceneObject* car = spawn->car_container.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->Name(), "Golf-3");
        EXPECT_EQ(car->Parent(), spawn->Owner());
        const Vec3 p = car->WorldPosition();
        EXPECT_NEAR(p.x, 5, 1e-4) << type;
        // The spawn point is at height 1 and the car stands 2 above it.
        EXPECT_NEAR(p.y, 3, 1e-4) << type;
        EXPECT_NEAR(p.z, -4, 1e-4) << type;
        EXPECT_EQ(spawn->SpawnPoint.Get(), spawn->Owner());
        EXPECT_EQ(SpawnLevel::instance(), spawn);
        if (type == 1) {
            EXPECT_EQ(car->LocalRotation(), engine::Quat::Identity());
        }
    }
}

TEST_F(SpawnPlacement, OnlineOrWithoutACarNothingIsSpawnedAlone) {
    prefs().SetInt("isMultiplayer", 1);
    prefs().SetInt("currentSelectedCar", 1);
    SpawnLevel* online = SpawnPointAt({});
    online->Owner()->SetActive(true);
    EXPECT_TRUE(Cars(online->Owner()).empty()) << "the online car comes after the room join";

    prefs().SetInt("isMultiplayer", 0);
    prefs().SetInt("currentSelectedCar", 0); // no "Golf-0"
    // Taken just before the attempt, so that only messages logged from here on can satisfy the
    // check below.
    const uint64_t logFrom = engine::Log::NextSequence();
    SpawnLevel* missing = SpawnPointAt({});
    missing->Owner()->SetActive(true);
    EXPECT_TRUE(Cars(missing->Owner()).empty());
    EXPECT_FALSE(missing->car_container);
    EXPECT_TRUE(engine::Log::ContainsSince("Golf-0", logFrom));
}

TEST_F(SpawnPlacement, ANetworkCarDropsInTwentyUnitsAboveWithTheOffsetOfItsMode) {
    struct Case {
        int type;
        float expectedX;
        bool scaleReset;
    };
    for (const Case c : {Case{0, 3, true}, Case{1, 1, false}, Case{2, 10, true}}) {
        prefs().SetInt("GameplayType", c.type);
        SpawnLevel* spawn = SpawnPointAt({0, 5, 0});
        spawn->Owner()->SetActive(true);
        // Three different offsets, set after activation so that start-up cannot replace them. The
        // resulting x tells which one was used: 3 for the ramp, 1 for parking, 10 for free ride.
        spawn->RandomXPoint = 1;
        spawn->RandomRampXPoint = 3;
        spawn->RandomFreeRidePoint = 10;
        engine::SceneObject* car = world.CreateObject("NetCar");
        // A scale and a turn that are not the defaults make the resets visible. The turn is
        // cleared in every mode, while parking keeps the scale of 2.
        car->SetLocalScale({2, 2, 2});
        car->SetLocalRotation(engine::Quat::Euler(0, 45, 0));
        spawn->SetParentNetworked(car, spawn->Owner());
        EXPECT_EQ(car->Parent(), spawn->Owner());
        // This is relative to the spawn point, so its own height of 5 does not enter into the 20.
        EXPECT_EQ(car->LocalPosition(), (Vec3{c.expectedX, 20, 0})) << c.type;
        EXPECT_EQ(car->LocalRotation(), engine::Quat::Identity());
        EXPECT_EQ(car->LocalScale(), c.scaleReset ? Vec3::One() : (Vec3{2, 2, 2})) << c.type;
    }
}

TEST_F(SpawnPlacement, OnlineOffsetsAreZeroExceptFreeRidesZeroOrTen) {
    SpawnLevel* spawn = SpawnPointAt({});
    spawn->Owner()->SetActive(true);
    std::set<float> freeRide;
    // The free ride offset is random, so it takes many draws to see both values. Were 0 and 10
    // equally likely, 60 draws would miss one of them with a chance of about 2 in 10^18.
    for (int i = 0; i < 60; ++i) {
        spawn->SpawnCar(); // outside a room nothing is spawned, the offsets are still drawn
        EXPECT_EQ(spawn->RandomXPoint, 0);
        EXPECT_EQ(spawn->RandomRampXPoint, 0);
        freeRide.insert(spawn->RandomFreeRidePoint);
    }
    EXPECT_EQ(freeRide, (std::set<float>{0, 10}));
    EXPECT_TRUE(Cars(spawn->Owner()).empty());
    EXPECT_FALSE(spawn->newVehicle);
}

TEST_F(LevelStart, TheStartSequenceShowsGoThenTheControls) {
    engine::SceneObject* canvas = world.CreateObject("HudCanvas");
    engine::SceneObject* go = world.CreateObject("Go", canvas);
    engine::SceneObject* ready = world.CreateObject("Ready", canvas);
    engine::SceneObject* controls = world.CreateObject("UiCanvas", canvas);
    controls->SetActive(false);
    engine::SceneObject* o = Object("Semaphore");
    o->AddComponent<StartSemaphore>()->HudCanvas = canvas;
    o->SetActive(true);
    // No frame has run yet, so activation alone must have hidden both signs.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(ready->activeSelf());

    auto runFor = [&](double seconds) {
        // The half rounds to the nearest frame, since the cast truncates: 1.15 * 100 comes out
        // just under 115 in floating point and would otherwise lose a frame.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) world.RunFrame(0.01f);
    };
    // The checks bracket each step: Go must appear between 1.15 and 1.25 seconds, and the controls
    // between 1.25 and 2.25. The margins leave room for rounding in the summed frame times.
    runFor(1.15);
    EXPECT_FALSE(go->activeSelf());
    runFor(0.1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    runFor(1.0);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(ready->activeSelf());
}

TEST_F(LevelStart, HighwayChoicesLoadTheirScenesThroughTheLoadingScene) {
    // Index 7 has no highway of its own and gets the same scene as index 0.
    const std::pair<int, const char*> cases[] = {{3, "HighwayRainy"}, {2, "HighwayNight"}, {0, "HighwaySunny"},
                                                 {7, "HighwaySunny"}};
    for (const auto& [index, scene] : cases) {
        Load("Menu");
        auto* chooser = world.CreateObject("Highways")->AddComponent<TrafficModeController>();
        // Mode and level are given different numbers, so SelectedModeIndex holding index + 1 shows
        // that SelectLevel did not overwrite it with the level.
        chooser->SetMode(index + 1);
        chooser->SelectLevel(index);
        EXPECT_EQ(prefs().GetInt("SelectedModeIndex"), index + 1);
        EXPECT_TRUE(prefs().HasKey("SelectedPlayerCarIndex"));
        Frames();
        EXPECT_EQ(ActiveScene(), "LoadScreen") << index;
        EXPECT_TRUE(RunUntilScene(scene)) << index;
    }
}

} // namespace
