/*
 * Follows one timed run from its start to the moment the time is up, using a scene loaded from
 * data and advanced in steps of 1/60 s. GorevScripti places the car, holds it behind a barrier
 * with the camera detached, releases it after three seconds and counts its timer down into a
 * label. Load already runs one frame, so each test begins with one step taken off the timer. The
 * number format comes first because the label checks compare exact text.
 */
#include <cmath>
#include <limits>

#include "engine/ui/Text.h"
#include "missions/GorevScripti.h"
#include "missions/NumberText.h"
#include "platform/vehicle/VehicleCamera.h"
#include "tests/missions/MissionTestKit.h"

namespace {

// The cases pin the edges of the format. Plain digits are used from 0.00001 up to 10000000, while
// 1e-6 and 1e15 switch to an exponent with a sign and at least two digits. The digits are the
// fewest that still identify the float, so 60 - 1/60 ends in 334 rather than in a long tail.
TEST(NumberText, GeneralFormatShowsTheShortestExactDigits) {
    const std::pair<float, const char*> cases[] = {
        {60, "60"},
        {60 - 1.0f / 60, "59.983334"},
        {0.5f, "0.5"},
        {-0.016666f, "-0.016666"},
        {0, "0"},
        {1e7f, "10000000"},
        {1e-5f, "0.00001"},
        {1e15f, "1E+15"},
        {1e-6f, "1E-06"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(NumberText::General(value), text);
}

// A course start: the car somewhere else, the camera following it, the barrier up and the
// countdown hidden, the mission's HUD, controls and pause button up, the time-up panel hidden.
class MissionRun : public MissionWorld {
protected:
    // Returns the script after its first frame, not in its loaded state: a timer given as 60 is
    // already about 59.98 on return.
    GorevScripti* Load(float timer) {
        engine::Json script = {{"type", "GorevScripti"},
                               {"timer", timer},
                               {"Engel", {{"ref", "Barrier"}}},
                               {"Kamera", {{"ref", "Camera"}}},
                               {"GorevSuresi", {{"ref", "Hud/Time"}}},
                               {"geriSayacObje", {{"ref", "Countdown"}}},
                               {"GorevSistemiKomple", {{"ref", "Hud"}}},
                               {"ArabaKontrolCanvasi", {{"ref", "Controls"}}},
                               {"PauseMenuButonKaldir", {{"ref", "Pause"}}},
                               {"SureBittiCanvas", {{"ref", "TimeUp"}}},
                               {"Araba", {{"ref", "Car"}}},
                               {"PozisyonXdegeri", 10},
                               {"PozisyonYdegeri", 2},
                               {"PozisyonZdegeri", -30},
                               {"RotasyonXdegeri", 0},
                               {"RotasyonYdegeri", 90},
                               {"RotasyonZdegeri", 0}};
        const engine::Json objects = {
            {{"name", "Car"}, {"position", {1, 0, 1}}},
            {{"name", "Camera"}, {"components", {{{"type", "VehicleCamera"}, {"target", {{"ref", "Car"}}}}}}},
            {{"name", "Barrier"}},
            {{"name", "Countdown"}, {"active", false}},
            {{"name", "Hud"}, {"children", {{{"name", "Time"}, {"components", {{{"type", "Text"}}}}}}}},
            {{"name", "Controls"}},
            {{"name", "Pause"}},
            {{"name", "TimeUp"}, {"active", false}},
            {{"name", "Mission"}, {"components", {script}}},
        };
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("GameScene", {{"objects", objects}}));
        Frames();
        return world.FindComponent<GorevScripti>();
    }
    // Reads the camera component's enabled flag, not its position, so a test can also switch the
    // following off by hand.
    bool CameraFollows() { return world.FindByPath("Camera")->GetComponent<platform::VehicleCamera>()->enabled(); }
    std::string Label() { return world.FindByPath("Hud/Time")->GetComponent<engine::Text>()->text; }
    bool TimeIsUp() { return Shown("TimeUp") && !Shown("Hud") && !Shown("Controls") && !Shown("Pause"); }
};

TEST_F(MissionRun, TheCarStartsAtTheCourseStartHeldForThreeSeconds) {
    world.time().timeScale = 0.5f; // left slowed by the scene before
    ASSERT_NE(Load(60), nullptr);
    engine::SceneObject* car = world.FindByPath("Car");
    // The scene data puts the car at 1, 0, 1, so this position can only come from the script's
    // Pozisyon fields.
    EXPECT_EQ(car->WorldPosition(), (engine::Vec3{10, 2, -30}));
    EXPECT_NEAR(car->WorldRotation().ToEuler().y, 90, 0.01f);
    EXPECT_FALSE(CameraFollows());
    EXPECT_TRUE(Shown("Countdown"));
    EXPECT_TRUE(Shown("Barrier"));
    EXPECT_EQ(world.time().timeScale, 1);

    // With the frame run by Load this comes to about 2.92 s, just short of the release. The next
    // 0.2 s carries the run past three seconds.
    Seconds(2.9);
    EXPECT_TRUE(Shown("Countdown"));
    EXPECT_FALSE(CameraFollows());
    Seconds(0.2);
    EXPECT_FALSE(Shown("Countdown"));
    EXPECT_FALSE(Shown("Barrier"));
    EXPECT_TRUE(CameraFollows());

    // The release repeats every three seconds for as long as the run lasts.
    world.FindByPath("Countdown")->SetActive(true);
    // Undoes part of the first release by hand. The 3.1 s that follow are longer than one period,
    // so they must contain the next release.
    world.FindByPath("Camera")->GetComponent<platform::VehicleCamera>()->SetEnabled(false);
    Seconds(3.1);
    EXPECT_FALSE(Shown("Countdown"));
    EXPECT_TRUE(CameraFollows());
}

TEST_F(MissionRun, TheLabelShowsTheTimeLeftBeforeEachFrame) {
    GorevScripti* run = Load(60);
    EXPECT_EQ(Label(), "60");
    Frames();
    // The label is written before the frame's step is subtracted, so it trails the timer by one
    // frame: after two frames the label shows 60 - 1/60 while the timer holds 60 - 2/60.
    EXPECT_EQ(Label(), "59.983334");
    EXPECT_FLOAT_EQ(run->timer, 60 - 2.0f / 60);
}

TEST_F(MissionRun, TimeIsUpOnTheFirstFrameBelowZeroAndStaysUp) {
    GorevScripti* run = Load(0.51f);
    // Starts at 1 because Load has already run a frame.
    int frames = 1;
    // The bound of 100 ends the loop if the timer never falls, and the assertion after it then
    // reports the failure instead of the test hanging.
    while (run->timer >= 0 && frames < 100) {
        EXPECT_FALSE(Shown("TimeUp")) << frames;
        EXPECT_TRUE(Shown("Controls")) << frames;
        Frames();
        ++frames;
    }
    ASSERT_LT(run->timer, 0);
    EXPECT_TRUE(TimeIsUp());
    // Thirty frames take off 0.5 s and leave 0.01 s, which still counts as running. The 31st
    // brings the timer to about -0.007.
    EXPECT_EQ(frames, 31) << "0.51 s runs out in the 31st frame of 1/60 s";
    // Every later frame applies it again.
    world.FindByPath("Controls")->SetActive(true);
    Frames();
    EXPECT_TRUE(TimeIsUp());
}

} // namespace
