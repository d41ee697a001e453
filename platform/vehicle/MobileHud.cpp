#include "MobileHud.h"

#include <algorithm>
#include <cmath>

#include "DrivingInput.h"
#include "VehicleController.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "input/Input.h"
#include "reflect/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace platform {

namespace {
struct HudSlot : engine::WorldService {
    engine::Ref<MobileHud> hud;
};

constexpr const char* kControls[] = {"gas", "brake", "left", "right", "handbrake", "nos"};

void Show(const engine::Ref<engine::SceneObject>& object, bool visible) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(visible);
}

bool Pressed(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->GetComponent<engine::Button>();
    return button && button->IsPressed();
}
} // namespace

MobileHud* MobileHud::Instance() {
    if (!engine::World::Exists()) return nullptr;
    return engine::World::Current().Service<HudSlot>().hud.Get();
}

void MobileHud::OnCreated() { engine::World::Current().Service<HudSlot>().hud = this; }

void MobileHud::OnDestroyed() {
    auto& slot = engine::World::Current().Service<HudSlot>();
    if (slot.hud.Get() == this) slot.hud.Reset();
}

void MobileHud::OnActivated() {
    engine::Input& in = engine::World::Current().input();
    for (const char* control : kControls) in.RegisterControl(control);
    // The HUD may come up after the scene chose the scheme (when the start lights go green).
    if (VehicleSceneManager* scene = VehicleSceneManager::Instance()) ShowControlsFor(scene->mobileController);
}

void MobileHud::OnDeactivated() {
    engine::Input& in = engine::World::Current().input();
    for (const char* control : kControls) in.UnregisterControl(control);
    DrivingInput::Instance().ReleaseAll();
}

void MobileHud::ShowControlsFor(ControlScheme scheme) {
    // On foot (the joystick) the driving controls are the avatar's business; they stay as set.
    if (scheme == ControlScheme::Joystick) return;
    const bool buttons = scheme == ControlScheme::TouchScreen;
    const bool wheel = scheme == ControlScheme::SteeringWheel;
    const bool tilt = scheme == ControlScheme::Gyro;
    Show(gasButton, true);
    Show(gradualGasButton, false);
    Show(brakeButton, true);
    Show(leftButton, buttons);
    Show(rightButton, buttons);
    Show(steeringWheel, wheel);
    Show(handbrakeButton, !tilt);
    Show(NOSButton, buttons);
    Show(NOSButtonSteeringWheel, wheel);
}

void MobileHud::OnFrame() {
    DrivingInput& touch = DrivingInput::Instance();
    touch.SetTouched("gas", Pressed(gasButton) || Pressed(gradualGasButton));
    touch.SetTouched("brake", Pressed(brakeButton));
    touch.SetTouched("left", Pressed(leftButton));
    touch.SetTouched("right", Pressed(rightButton));
    touch.SetTouched("handbrake", Pressed(handbrakeButton));
    touch.SetTouched("nos", Pressed(NOSButton) || Pressed(NOSButtonSteeringWheel));

    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    if (scene && scene->mobileController == ControlScheme::Gyro) {
        const engine::Vec3 tilt = engine::World::Current().input().Acceleration();
        touch.steer = std::clamp(tilt.x * tiltSensitivity, -1.0f, 1.0f);
    }

    // The speed clock.
    VehicleController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    if (engine::SceneObject* label = speedText.Get()) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(int(std::lround(std::abs(car ? car->speed : 0.0f)))) + " km/h";
    }
}

void SteeringWheel::OnPointerDown(const engine::PointerEvent&) {
    held_ = true;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
}

void SteeringWheel::OnDragged(const engine::PointerEvent& e) {
    held_ = true;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
    angle = std::clamp(angle + e.delta.x / std::max(0.01f, pixelsPerDegree), -maximumSteerAngle, maximumSteerAngle);
}

void SteeringWheel::OnFrame() {
    engine::World& world = engine::World::Current();
    // Let go: no pointer is down any more, or nothing has touched the wheel for a moment.
    const bool anyPointer = world.input().GetPointer(0) || world.input().TouchCount() > 0;
    if (held_ && !anyPointer && world.time().frameCount > lastTouchFrame_ + 1) held_ = false;
    if (!held_) {
        const float step = returnSpeed * world.time().unscaledDeltaTime;
        angle = std::abs(angle) <= step ? 0.0f : angle - std::copysign(step, angle);
    }
    Owner()->SetLocalRotation(engine::Quat::Euler(0, 0, -angle));
    DrivingInput::Instance().steer = maximumSteerAngle > 0 ? angle / maximumSteerAngle : 0.0f;
}

void SteeringWheel::OnDeactivated() {
    angle = 0;
    held_ = false;
    DrivingInput::Instance().steer = 0;
}

REFLECT_TYPE(MobileHud) {
    FIELD(gasButton);
    FIELD(gradualGasButton);
    FIELD(brakeButton);
    FIELD(leftButton);
    FIELD(rightButton);
    FIELD(steeringWheel);
    FIELD(handbrakeButton);
    FIELD(NOSButton);
    FIELD(NOSButtonSteeringWheel);
    FIELD(AvatarJoystick);
    FIELD(AvatarJump);
    FIELD(AvatarCamera);
    FIELD(AvatarTouchPad);
    FIELD(AvatarVirtualControl);
    FIELD(GameOverPopup);
    FIELD(GiftCaughtThiefPopup);
    FIELD(CheckParkingPopup);
    FIELD(PoliceParkingPopup);
    FIELD(KmhClock);
    FIELD(ExitCarBtnObj);
    FIELD(MissionsBtnObj);
    FIELD(speedText);
    FIELD(tiltSensitivity);
}

REFLECT_TYPE(SteeringWheel) {
    FIELD(maximumSteerAngle);
    FIELD(returnSpeed);
    FIELD(pixelsPerDegree);
    FIELD(angle);
}

} // namespace platform
