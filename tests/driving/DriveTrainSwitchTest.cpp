// The HUD's drive-train switch: its own numbering against the vehicle's setting, the cycle and
// its wrap, and another player's car left alone.
#include "driving/DriveTrainSwitch.h"
#include "engine/log/Log.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;
using platform::DriveTrain;

// Sets the drive train through the switch's two entry points, by name and by cycling, and compares
// the indicator shown, the switch's own number and the vehicle's setting. The numbers run 0 for
// rear, 1 for front and 2 for all-wheel. One frame runs in the set-up, so each test begins with
// the switch already in its start state.
class DriveTrainHud : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        car = PlayerCar(1)->GetComponent<platform::VehicleController>();
        // Front-wheel drive differs from the all-wheel state the HUD starts on, so a start that
        // wrote to the car would show.
        car->driveTrain = DriveTrain::FWD;
        SceneObject* hud = world.CreateObject("Hud");
        toggle = hud->AddComponent<DriveTrainSwitch>();
        toggle->RearDriveImg = world.CreateObject("Rear", hud);
        toggle->FrontDriveImg = world.CreateObject("Front", hud);
        toggle->AWDDriveImg = world.CreateObject("AWD", hud);
        toggle->AWDDriveImg->SetActive(false);
        Frame();
    }
    // Which indicators show: "R", "F", "A", in that order.
    std::string Shown() const {
        // Each visible indicator adds its letter, so a match with "R" also proves the other two
        // hidden, and an empty string means all three are dark.
        std::string shown;
        if (toggle->RearDriveImg->activeSelf()) shown += "R";
        if (toggle->FrontDriveImg->activeSelf()) shown += "F";
        if (toggle->AWDDriveImg->activeSelf()) shown += "A";
        return shown;
    }
    platform::VehicleController* car = nullptr;
    DriveTrainSwitch* toggle = nullptr;
};

TEST_F(DriveTrainHud, TheHudStartsOnAllWheelDriveAndLeavesTheCarAsItIs) {
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(toggle->CurrentDriveTrainNbr, 2);
    EXPECT_EQ(car->driveTrain, DriveTrain::FWD);
}

TEST_F(DriveTrainHud, EachNameSelectsItsDriveTrain) {
    struct Case {
        const char* name;
        int number;
        DriveTrain setting;
        const char* shown;
    };
    for (const Case c : {Case{"RWD", 0, DriveTrain::RWD, "R"}, Case{"FWD", 1, DriveTrain::FWD, "F"},
                         Case{"AWD", 2, DriveTrain::AWD, "A"}, Case{"Turbo", 2, DriveTrain::AWD, "A"}}) {
        // The number and the car's setting both start off the expected values, so a call that does
        // nothing cannot pass. "Turbo" is no known name and must still reach 2 and all-wheel
        // drive.
        toggle->CurrentDriveTrainNbr = -1;
        car->driveTrain = c.setting == DriveTrain::RWD ? DriveTrain::FWD : DriveTrain::RWD;
        toggle->ChangeDriveTrainByName(c.name);
        EXPECT_EQ(toggle->CurrentDriveTrainNbr, c.number) << c.name;
        EXPECT_EQ(car->driveTrain, c.setting) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(toggle->VehicleObj.Get(), car);
    }
}

TEST_F(DriveTrainHud, TheCycleGoesRearFrontAllWheelAndLogsTheWrap) {
    // The switch starts at 2, so the first press already wraps round to rear; the next two give 1
    // and 2, and the fourth wraps again. Those two wrapping presses are the ones that log "3".
    const char* expected[] = {"R", "F", "A", "R"};
    for (int press = 0; press < 4; ++press) {
        // Taken anew before each press, so the line logged by an earlier wrap is not counted
        // again.
        const uint64_t from = engine::Log::NextSequence();
        toggle->ChangeDriveTrainByNbr();
        EXPECT_EQ(Shown(), expected[press]) << "press " << press + 1;
        bool wrapLogged = false;
        for (const auto& line : engine::Log::LinesSince(from)) wrapLogged |= line.text == "3";
        EXPECT_EQ(wrapLogged, press == 0 || press == 3) << "press " << press + 1;
    }
    EXPECT_EQ(car->driveTrain, DriveTrain::RWD);
}

// Another player's copy follows its owner: a known name darkens the switch and changes
// nothing; an unknown one is not tested for ownership and selects all-wheel drive.
TEST_F(DriveTrainHud, AnotherPlayersCarIsLeftAlone) {
    auto* sync = car->Owner()->GetComponent<platform::NetworkCarSync>();
    sync->SetEnabled(true);
    sync->isMine = false;
    toggle->ChangeDriveTrainByName("RWD");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(toggle->CurrentDriveTrainNbr, 2);
    EXPECT_EQ(car->driveTrain, DriveTrain::FWD);
    toggle->ChangeDriveTrainByName("Turbo");
    EXPECT_EQ(car->driveTrain, DriveTrain::AWD);
    sync->isMine = true;
    toggle->ChangeDriveTrainByName("RWD");
    EXPECT_EQ(car->driveTrain, DriveTrain::RWD) << "the player's own online car switches";
}

} // namespace
