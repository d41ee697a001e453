#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

// The driving HUD: the on-screen controls, and the game's panels that rules show and hide.
// Its controls are named "gas", "brake", "left", "right", "handbrake" and "nos"; each is held
// while a finger (or the mouse) holds its button down.
class MobileHud : public engine::Behaviour {
public:
    // Driving controls.
    engine::Ref<engine::SceneObject> gasButton, gradualGasButton, brakeButton, leftButton, rightButton;
    engine::Ref<engine::SceneObject> steeringWheel, handbrakeButton, NOSButton, NOSButtonSteeringWheel;
    // Panels.
    engine::Ref<engine::SceneObject> AvatarJoystick, AvatarJump, AvatarCamera, AvatarTouchPad, AvatarVirtualControl;
    engine::Ref<engine::SceneObject> AvatarInteract; // the on-foot button that uses what is in front
    engine::Ref<engine::SceneObject> GameOverPopup, GiftCaughtThiefPopup, CheckParkingPopup, PoliceParkingPopup;
    engine::Ref<engine::SceneObject> KmhClock, ExitCarBtnObj, MissionsBtnObj;
    // The speed read-out inside KmhClock, if it has one.
    engine::Ref<engine::SceneObject> speedText;
    // The speed dial round it: the arc that fills with speed (a radial fill starting at the
    // bottom, its picture leaving the bottom third clear so the sweep runs through 240
    // degrees), and the needle that turns across the same sweep.
    engine::Ref<engine::SceneObject> speedArc, speedNeedle;
    // Streaks over the screen while the boost burns: its children take turns, so they flicker
    // past rather than stand still.
    engine::Ref<engine::SceneObject> speedLines;
    float tiltSensitivity = 2.5f; // steering per g of sideways tilt

    static MobileHud* Instance();

    // Shows the steering controls that belong to the scheme and hides the others.
    void ShowControlsFor(ControlScheme scheme);

    // What the thumbs on the controls ask this moment: the buttons held, and the steering of
    // the wheel or, with the tilt scheme, of the device's tilt.
    DriverControls Controls() const;

    static const std::vector<std::string>& ControlNames();
    // The button that is the named control: of its buttons the one shown, else its first, so
    // that a hidden control can still be named. Null for a name that is no control.
    engine::SceneObject* ControlObject(const std::string& name) const;

    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // How far round its sweep the dial stands at a speed: 0 standing, 1 at the car's top speed
    // with the boost burning.
    static float DialFraction(float speedKmh, float topSpeedKmh);

private:
    void ShowSpeed(const VehicleController* car);
    std::vector<engine::SceneObject*> ButtonsOf(const std::string& control) const;
    float AnalogueSteer() const;
};

// An on-screen steering wheel: turned by dragging, back to the centre when let go.
class SteeringWheel : public engine::Behaviour {
public:
    float maximumSteerAngle = 200; // degrees of wheel turn for full lock
    float returnSpeed = 400;       // degrees per second back to the centre
    float pixelsPerDegree = 1.2f;  // horizontal drag for one degree
    float angle = 0;               // degrees, positive to the right

    // -1 full left .. 1 full right.
    float Steer() const { return maximumSteerAngle > 0 ? angle / maximumSteerAngle : 0.0f; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDeactivated() override;

private:
    bool held_ = false;
    int pointerId_ = 0; // the finger or mouse that turns it
    uint64_t lastTouchFrame_ = 0;
};

} // namespace platform
