// A play-through's `hold` on the test area: a finger goes down on the HUD's own control, the car
// drives with it from that frame, and a control a player could not press is refused by name.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/game/PlayScript.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"

namespace {

using platform::ControlScheme;

class PlayScriptHold : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("TestAlani");
        Frames(2);
        car = platform::VehicleSceneManager::Instance()->activePlayerVehicle.Get();
        ASSERT_TRUE(car);
    }

    // Loads the script and runs it the way the game does: a step before every frame.
    PlayScript::Status Run(const std::string& text, int frames) {
        std::string error;
        EXPECT_TRUE(script.LoadText(text, "hold.script", error)) << error;
        PlayScript::Status status = PlayScript::Status::Running;
        for (int i = 0; i < frames && status == PlayScript::Status::Running; ++i) {
            status = script.Step(world);
            world.RunFrame(world.time().fixedDeltaTime);
        }
        return status;
    }

    PlayScript script;
    platform::VehicleController* car = nullptr;
};

TEST_F(PlayScriptHold, PressesTheHudControlFromItsFirstFrameAndLetsGoOnTime) {
    ASSERT_EQ(Run("hold gas 0.5\n", 1), PlayScript::Status::Passed) << script.Failure();
    EXPECT_FLOAT_EQ(car->throttleInput, 1) << "the frame after the line drives with it";
    EXPECT_TRUE(world.FindByPath("Canvas/MobileHud/Gas")->GetComponent<engine::Button>()->IsPressed());
    // 0.5 s is 25 frames of 0.02 s; the finger lifts at the step once the time is up, give or
    // take the rounding of the frames' clock.
    int drivenFrames = 1;
    for (; drivenFrames < 40; ++drivenFrames) {
        script.Step(world);
        world.RunFrame(world.time().fixedDeltaTime);
        if (car->throttleInput != 1) break;
    }
    EXPECT_GE(drivenFrames, 25);
    EXPECT_LE(drivenFrames, 26);
    EXPECT_FLOAT_EQ(car->throttleInput, 0);
    EXPECT_FALSE(world.FindByPath("Canvas/MobileHud/Gas")->GetComponent<engine::Button>()->IsPressed());
}

TEST_F(PlayScriptHold, TakesAControlByItsPath) {
    ASSERT_EQ(Run("hold Canvas/MobileHud/Left 1\n", 1), PlayScript::Status::Passed) << script.Failure();
    EXPECT_FLOAT_EQ(car->steerInput, -1);
}

struct Refusal {
    const char* script;
    std::function<void(engine::World&)> setUp;
    std::vector<std::string> saw;
};

const Refusal kRefusals[] = {
    {"hold left 1\n",
     [](engine::World&) {
         platform::VehicleSceneManager::Instance()->SetMobileController(int(ControlScheme::SteeringWheel));
     },
     {"'left' (Canvas/MobileHud/Left) is hidden", "with the steering wheel controls"}},
    {"hold gas 1\n", [](engine::World& w) { w.FindByPath("Canvas/MobileHud")->SetActive(false); },
     {"'gas' (Canvas/MobileHud/Gas) is hidden: 'Canvas/MobileHud' is not active"}},
    {"hold brake 1\n",
     [](engine::World& w) { w.FindByPath("Canvas/MobileHud/Brake")->GetComponent<engine::Button>()->interactable = false; },
     {"'brake' (Canvas/MobileHud/Brake) is not interactable"}},
    {"hold horn 1\n", [](engine::World&) {}, {"no on-screen control named 'horn'", "gas, brake"}},
    // The loading overlay over the whole screen takes the touch.
    {"hold gas 1\n", [](engine::World& w) { w.FindByPath("Canvas/Loading")->SetActive(true); },
     {"'gas' (Canvas/MobileHud/Gas) is covered by 'Canvas/Loading"}},
};

class PlayScriptHoldRefusal : public PlayScriptHold, public testing::WithParamInterface<int> {};

TEST_P(PlayScriptHoldRefusal, NamesTheControlAPlayerCouldNotPress) {
    const Refusal& c = kRefusals[GetParam()];
    SCOPED_TRACE(c.script);
    c.setUp(world);
    ASSERT_EQ(Run(c.script, 2), PlayScript::Status::Failed);
    for (const std::string& part : c.saw) EXPECT_NE(script.Failure().find(part), std::string::npos) << script.Failure();
    EXPECT_NE(script.Failure().find("hold.script:1:"), std::string::npos) << "names its line";
    world.RunFrame(world.time().fixedDeltaTime);
    EXPECT_FLOAT_EQ(car->throttleInput, 0) << "nothing was pressed";
}

INSTANTIATE_TEST_SUITE_P(Each, PlayScriptHoldRefusal, testing::Range(0, int(std::size(kRefusals))));

} // namespace
