#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class CarGravity;
namespace platform {
class VehicleController;
}

// The HUD button that takes the player out of the car and back in. Leaving hides the seated
// driver, lets the car's walking avatar and its camera out at the driver's door and swaps the
// driving controls for the on-foot ones; entering undoes all of it and brings back the driving
// controls of the player's chosen scheme. One per scene.
class ExitCarBtn : public engine::Behaviour {
public:
    static ExitCarBtn* instance;

    engine::Ref<platform::VehicleController> activeCarObject; // the car at the last exit or entry
    bool AvatarInsideCar = true;
    // The button's two captions, "out" while driving and "in" on foot (either may be missing).
    engine::Ref<engine::SceneObject> exitLabel, enterLabel;

    void ToggleExitCar();
    void ExitAvatarFromCar();
    void EnterAvatarInCar();
    void CheckIfOutsideAndEnter();
    // The driving controls of the scheme stored under "kontrol"; an unknown value changes nothing.
    void UpdateControlInGame();
    static void ApplyStoredDrivingScheme();
    // The HUD of a player driving (the controls of the stored scheme) or on foot (the stick,
    // the jump and the look pad, the driving controls put away).
    static void ShowHudFor(bool driving);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The player's state flips to driving (`inside`) or on foot: the car's flags and its seated
    // driver. Null, changing no more, when there is no player car with its avatar objects.
    CarGravity* SeatDriver(bool inside);
};
