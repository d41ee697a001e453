#pragma once
#include "VehicleSceneManager.h"
#include "core/Component.h"

namespace platform {

// The driving HUD: the on-screen controls, and the game's panels that rules show and hide.
// While active it offers the controls "gas", "brake", "left", "right", "handbrake" and "nos"
// to the input system; a control is held while its button is pressed (or a script holds it).
class MobileHud : public engine::Behaviour {
public:
    // Driving controls.
    engine::Ref<engine::SceneObject> gasButton, gradualGasButton, brakeButton, leftButton, rightButton;
    engine::Ref<engine::SceneObject> steeringWheel, handbrakeButton, NOSButton, NOSButtonSteeringWheel;
    // Panels.
    engine::Ref<engine::SceneObject> AvatarJoystick, AvatarJump, AvatarCamera, AvatarTouchPad, AvatarVirtualControl;
    engine::Ref<engine::SceneObject> GameOverPopup, GiftCaughtThiefPopup, CheckParkingPopup, PoliceParkingPopup;
    engine::Ref<engine::SceneObject> KmhClock, ExitCarBtnObj, MissionsBtnObj;
    // The speed read-out inside KmhClock, if it has one.
    engine::Ref<engine::SceneObject> speedText;
    float tiltSensitivity = 2.5f; // steering per g of sideways tilt

    static MobileHud* Instance();

    // Shows the steering controls that belong to the scheme and hides the others.
    void ShowControlsFor(ControlScheme scheme);

    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OnDestroyed() override;
};

// An on-screen steering wheel: turned by dragging, back to the centre when let go. Its turn
// is the input axis "steer" (-1 full left .. 1 full right).
class SteeringWheel : public engine::Behaviour {
public:
    float maximumSteerAngle = 200; // degrees of wheel turn for full lock
    float returnSpeed = 400;       // degrees per second back to the centre
    float pixelsPerDegree = 1.2f;  // horizontal drag for one degree
    float angle = 0;               // degrees, positive to the right

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDeactivated() override;

private:
    bool held_ = false;
    uint64_t lastTouchFrame_ = 0;
};

} // namespace platform
