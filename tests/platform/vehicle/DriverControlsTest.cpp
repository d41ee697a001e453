// The driver's controls on the test area's car: keys, the HUD's on-screen controls and the tilt
// of the device each reach the car in the physics step of the frame that takes them in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"

namespace platform::test {
namespace {

class DriverControlsTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("TestAlani");
        Frames(2);
        car = VehicleSceneManager::Instance()->activePlayerVehicle.Get();
        ASSERT_TRUE(car && car->canControl);
    }

    // One frame with a physics step in it: the one that takes in what was queued before it.
    void Frame() { world.RunFrame(world.time().fixedDeltaTime); }

public:
    void Scheme(ControlScheme scheme) {
        VehicleSceneManager::Instance()->SetMobileController(int(scheme));
        Frames(1);
    }

    engine::UiVec2 Centre(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        EXPECT_TRUE(o) << path;
        return o ? engine::UiSystem::Instance().ScreenRectOf(*o)->Center() : engine::UiVec2{};
    }
    void Touch(int finger, const std::string& path, bool down) {
        const engine::UiVec2 at = Centre(path);
        world.input().QueueTouch(finger, down, at.x, at.y);
    }

    VehicleController* car = nullptr;
};

struct Source {
    const char* name;
    ControlScheme scheme;
    std::function<void(DriverControlsTest&, engine::Input&)> press, release;
    float VehicleController::*input;
    float expected;
};

class DriverControlsSources : public DriverControlsTest, public testing::WithParamInterface<int> {};

TEST_P(DriverControlsSources, ReachTheCarInTheFrameThatTakesThemInAndLetGoTheSame) {
    const Source sources[] = {
        {"up key", ControlScheme::TouchScreen, [](auto&, auto& in) { in.QueueKey("up", true); },
         [](auto&, auto& in) { in.QueueKey("up", false); }, &VehicleController::throttleInput, 1},
        {"space", ControlScheme::TouchScreen, [](auto&, auto& in) { in.QueueKey("space", true); },
         [](auto&, auto& in) { in.QueueKey("space", false); }, &VehicleController::handbrakeInput, 1},
        {"a key", ControlScheme::TouchScreen, [](auto&, auto& in) { in.QueueKey("a", true); },
         [](auto&, auto& in) { in.QueueKey("a", false); }, &VehicleController::steerInput, -1},
        {"gas button", ControlScheme::TouchScreen, [](auto& t, auto&) { t.Touch(0, "Canvas/MobileHud/Gas", true); },
         [](auto& t, auto&) { t.Touch(0, "Canvas/MobileHud/Gas", false); }, &VehicleController::throttleInput, 1},
        {"brake button", ControlScheme::SteeringWheel,
         [](auto& t, auto&) { t.Touch(3, "Canvas/MobileHud/Brake", true); },
         [](auto& t, auto&) { t.Touch(3, "Canvas/MobileHud/Brake", false); }, &VehicleController::brakeInput, 1},
        {"right button", ControlScheme::TouchScreen, [](auto& t, auto&) { t.Touch(1, "Canvas/MobileHud/Right", true); },
         [](auto& t, auto&) { t.Touch(1, "Canvas/MobileHud/Right", false); }, &VehicleController::steerInput, 1},
        // 2.5 of steering per g of sideways tilt.
        {"tilt", ControlScheme::Gyro, [](auto&, auto& in) { in.SetAcceleration({-0.2f, -1, 0}); },
         [](auto&, auto& in) { in.SetAcceleration({0, -1, 0}); }, &VehicleController::steerInput, -0.5f},
        // 200 degrees of wheel is full lock; 1.2 px of drag turns it one degree.
        {"steering wheel", ControlScheme::SteeringWheel,
         [](auto& t, auto& in) {
             const engine::UiVec2 at = t.Centre("Canvas/MobileHud/SteeringWheel");
             in.QueueTouch(2, true, at.x, at.y);
             in.QueueTouchMove(2, at.x + 120, at.y);
         },
         [](auto& t, auto& in) {
             const engine::UiVec2 at = t.Centre("Canvas/MobileHud/SteeringWheel");
             in.QueueTouch(2, false, at.x + 120, at.y);
         },
         &VehicleController::steerInput, 0.5f},
    };
    const Source& source = sources[GetParam()];
    SCOPED_TRACE(source.name);
    Scheme(source.scheme);
    source.press(*this, world.input());
    Frame();
    EXPECT_FLOAT_EQ(car->*source.input, source.expected) << "in the frame that took the press in";
    Frames(10);
    EXPECT_FLOAT_EQ(car->*source.input, source.expected) << "while held";
    source.release(*this, world.input());
    Frame();
    // The wheel springs back over a few frames; everything else lets go at once.
    if (std::string(source.name) == "steering wheel") Frames(30);
    EXPECT_FLOAT_EQ(car->*source.input, 0) << "once let go";
}

INSTANTIATE_TEST_SUITE_P(Each, DriverControlsSources, testing::Range(0, 8));

TEST_F(DriverControlsTest, AKeyAndAThumbTogetherAskTheFirmerOfEach) {
    engine::Input& in = world.input();
    in.QueueKey("left", true);
    Touch(0, "Canvas/MobileHud/Right", true);
    Touch(1, "Canvas/MobileHud/Gas", true);
    in.QueueKey("up", true);
    in.QueueKey("right shift", true);
    Frame();
    EXPECT_FLOAT_EQ(car->steerInput, 0) << "full left and full right cancel out";
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    EXPECT_TRUE(car->boostInput) << "the boost key";
    // Letting go of one of two sources keeps what the other asks.
    in.QueueKey("up", false);
    in.QueueKey("left", false);
    Frame();
    EXPECT_FLOAT_EQ(car->throttleInput, 1) << "the thumb still holds the gas";
    EXPECT_FLOAT_EQ(car->steerInput, 1) << "the thumb still holds right";
}

// Two thumbs: one turns the wheel, the other keeps the gas down. Let go, the wheel springs back
// to the centre though a finger is still on the screen.
TEST_F(DriverControlsTest, TheWheelLetGoSpringsBackWhileTheOtherThumbHoldsTheGas) {
    Scheme(ControlScheme::SteeringWheel);
    engine::Input& in = world.input();
    Touch(0, "Canvas/MobileHud/Gas", true);
    const engine::UiVec2 wheel = Centre("Canvas/MobileHud/SteeringWheel");
    in.QueueTouch(1, true, wheel.x, wheel.y);
    in.QueueTouchMove(1, wheel.x - 240, wheel.y);
    Frame();
    EXPECT_FLOAT_EQ(car->steerInput, -1);
    in.QueueTouch(1, false, wheel.x - 240, wheel.y);
    Frames(60);
    EXPECT_FLOAT_EQ(car->steerInput, 0);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
}

TEST(DriverControlsCombine, TakesTheFirmerPressAndTheHarderTurn) {
    struct Case {
        DriverControls a, b, both;
    } cases[] = {
        {{1, 0, 0, 0, false}, {0, 1, 0, 0, false}, {1, 1, 0, 0, false}},
        {{0.3f, 0, 0, 0, false}, {0.8f, 0, 0, 0, true}, {0.8f, 0, 0, 0, true}},
        {{0, 0, -1, 0, false}, {0, 0, 0.4f, 1, false}, {0, 0, -1, 1, false}},
        {{0, 0, 0.4f, 0, false}, {0, 0, -0.4f, 0, false}, {0, 0, 0, 0, false}},
        {{0, 0, -0.4f, 0, false}, {0, 0, -0.4f, 0, false}, {0, 0, -0.4f, 0, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriverControls::Combine(c.a, c.b), c.both);
        EXPECT_EQ(DriverControls::Combine(c.b, c.a), c.both) << "whichever comes first";
    }
}

// Another player's copy of a car, even one left controllable, is driven by its owner's stream,
// never by this device's keys or screen.
TEST_F(DriverControlsTest, AnotherPlayersCarIgnoresThisDevicesControls) {
    car->Owner()->AddComponent<net::NetworkView>();
    world.input().QueueKey("up", true);
    Touch(0, "Canvas/MobileHud/Right", true);
    Frame();
    EXPECT_FLOAT_EQ(car->throttleInput, 0);
    EXPECT_FLOAT_EQ(car->steerInput, 0);
}

// The screen's controls count only while the HUD is up; the keys always do.
TEST_F(DriverControlsTest, AHiddenHudDrivesNothing) {
    Scheme(ControlScheme::Gyro);
    world.input().SetAcceleration({0.4f, -1, 0});
    world.FindByPath("Canvas/MobileHud")->SetActive(false);
    world.input().QueueKey("w", true);
    Frame();
    EXPECT_FLOAT_EQ(car->steerInput, 0) << "no tilt steering without the HUD";
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
}

} // namespace
} // namespace platform::test
