/*
 * Switches the active car between rear, front and all-wheel drive and keeps three indicator images
 * in step. Both ways of changing end in ChangeDriveTrainByName; the cycle button first steps the
 * number and looks up its name in DriveTrainMapping.
 */
#include "driving/DriveTrainSwitch.h"

#include "driving/PlayerVehicle.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"

void DriveTrainSwitch::OnFirstFrame() {
    ShowOnly(AWDDriveImg.Get());
    CurrentDriveTrainNbr = AllWheel;
}

// A null indicator turns all three images off, since no existing image equals it.
void DriveTrainSwitch::ShowOnly(engine::SceneObject* indicator) {
    for (const auto& img : {RearDriveImg, FrontDriveImg, AWDDriveImg})
        if (engine::SceneObject* o = img.Get()) o->SetActive(o == indicator);
}

void DriveTrainSwitch::ChangeDriveTrainByName(const std::string& DriveTrainName) {
    platform::VehicleController* car = PlayerVehicle::Active();
    VehicleObj = car;
    ShowOnly(nullptr);
    const bool known = DriveTrainName == "RWD" || DriveTrainName == "FWD" || DriveTrainName == "AWD";
    // Another player's car follows its owner: the switch goes dark and leaves it alone.
    if (known && car && PlayerVehicle::OwnedByAnotherPlayer(car->Owner())) return;
    int number = AllWheel;
    platform::DriveTrain setting = platform::DriveTrain::AWD;
    engine::SceneObject* indicator = AWDDriveImg.Get();
    if (DriveTrainName == "RWD") {
        number = Rear;
        setting = platform::DriveTrain::RWD;
        indicator = RearDriveImg.Get();
    } else if (DriveTrainName == "FWD") {
        number = Front;
        setting = platform::DriveTrain::FWD;
        indicator = FrontDriveImg.Get();
    }
    CurrentDriveTrainNbr = number;
    if (indicator) indicator->SetActive(true);
    // With no active car the number and the indicator still change; only this setting is skipped.
    if (car) car->SetDriveTrain(int(setting));
}

void DriveTrainSwitch::ChangeDriveTrainByNbr() {
    // From 2 the step gives 3, which is past AllWheel and wraps to 0, so RWD follows AWD. From 0
    // it gives 1, FWD.
    CurrentDriveTrainNbr += 1;
    if (CurrentDriveTrainNbr > AllWheel) {
        engine::Log::Info(std::to_string(CurrentDriveTrainNbr));
        CurrentDriveTrainNbr = Rear;
    }
    const size_t index = size_t(CurrentDriveTrainNbr);
    // The mapping is a field that can be filled with fewer names, so the index is checked. A
    // negative number turns into a huge index and also ends at AWD.
    ChangeDriveTrainByName(index < DriveTrainMapping.size() ? DriveTrainMapping[index] : "AWD");
}

REFLECT_TYPE(DriveTrainSwitch) {
    FIELD(RearDriveImg);
    FIELD(FrontDriveImg);
    FIELD(AWDDriveImg);
    FIELD(CurrentDriveTrainNbr);
    FIELD(VehicleObj);
    FIELD(DriveTrainMapping);
    METHOD(ChangeDriveTrainByName);
    METHOD(ChangeDriveTrainByNbr);
}
