#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace platform {
class VehicleController;
}

// The HUD's drive-train switch: puts the player's car in rear-wheel, front-wheel or all-wheel
// drive and lights the indicator of the one chosen. The HUD starts on all-wheel drive whatever
// the car has; the car changes only when the player presses.
class DriveTrainSwitch : public engine::Behaviour {
public:
    // The switch's own numbering (the vehicle's setting numbers front and rear the other way).
    enum : int { Rear = 0, Front = 1, AllWheel = 2 };

    engine::Ref<engine::SceneObject> RearDriveImg;
    engine::Ref<engine::SceneObject> FrontDriveImg;
    engine::Ref<engine::SceneObject> AWDDriveImg;
    int CurrentDriveTrainNbr = AllWheel;
    engine::Ref<platform::VehicleController> VehicleObj; // the car last switched
    // The names the HUD's buttons use, by CurrentDriveTrainNbr.
    std::vector<std::string> DriveTrainMapping{"RWD", "FWD", "AWD"};

    // "RWD", "FWD" or "AWD"; any other name also selects all-wheel drive.
    void ChangeDriveTrainByName(const std::string& DriveTrainName);
    // The cycle button: all-wheel, rear, front, all-wheel ...
    void ChangeDriveTrainByNbr();

    void OnFirstFrame() override;

private:
    void ShowOnly(engine::SceneObject* indicator);
};
