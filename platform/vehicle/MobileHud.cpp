/*
 * Turns presses on the on-screen buttons, the drag of a wheel and the tilt of the device into
 * driver controls, and paints the active car's speed on a text, an arc, a needle and streaks. The
 * scheme held by the scene manager picks the controls to show, and a hidden button or wheel gives
 * no input, so visibility also decides what counts. The wheel keeps its own angle between drags,
 * and the HUD reads it when the controls are asked for.
 */
#include "platform/vehicle/MobileHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {
// A reference that resolves to nothing is skipped, so a HUD may leave out any of these controls.
void Show(const engine::Ref<engine::SceneObject>& object, bool visible) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(visible);
}

// A button under a hidden parent counts as released too, even if its own flag is still on.
bool Pressed(const engine::SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->GetComponent<engine::Button>();
    return button && button->IsPressed();
}

bool AnyPressed(const std::vector<engine::SceneObject*>& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [](const engine::SceneObject* o) { return Pressed(o); });
}
} // namespace

MobileHud* MobileHud::Instance() { return engine::CurrentWorldInstance<MobileHud>(); }

// The HUD created last takes the world's slot, replacing an earlier one.
void MobileHud::OnCreated() { engine::WorldInstance<MobileHud>() = this; }

void MobileHud::OnDestroyed() { engine::ForgetWorldInstance(this); }

void MobileHud::OnActivated() {
    // The HUD may come up after the scene chose the scheme (when the start lights go green).
    if (VehicleSceneManager* scene = VehicleSceneManager::Instance()) ShowControlsFor(scene->mobileController);
}

void MobileHud::ShowControlsFor(ControlScheme scheme) {
    // On foot (the joystick) the driving controls are the avatar's business; they stay as set.
    if (scheme == ControlScheme::Joystick) return;
    const bool buttons = scheme == ControlScheme::TouchScreen;
    const bool wheel = scheme == ControlScheme::SteeringWheel;
    const bool tilt = scheme == ControlScheme::Gyro;
    Show(gasButton, true);
    // Hidden under each driving scheme, yet ButtonsOf still lists it under "gas", so it works as
    // the throttle if something else shows it.
    Show(gradualGasButton, false);
    Show(brakeButton, true);
    Show(leftButton, buttons);
    Show(rightButton, buttons);
    Show(steeringWheel, wheel);
    Show(handbrakeButton, !tilt);
    Show(NOSButton, buttons);
    Show(NOSButtonSteeringWheel, wheel);
}

const std::vector<std::string>& MobileHud::ControlNames() {
    static const std::vector<std::string> names{"gas", "brake", "left", "right", "handbrake", "nos"};
    return names;
}

// An unknown name gives an empty list, and references that resolve to nothing are dropped, so
// callers never meet a null pointer here.
std::vector<engine::SceneObject*> MobileHud::ButtonsOf(const std::string& control) const {
    std::vector<const engine::Ref<engine::SceneObject>*> refs;
    if (control == "gas") refs = {&gasButton, &gradualGasButton};
    else if (control == "brake") refs = {&brakeButton};
    else if (control == "left") refs = {&leftButton};
    else if (control == "right") refs = {&rightButton};
    else if (control == "handbrake") refs = {&handbrakeButton};
    else if (control == "nos") refs = {&NOSButton, &NOSButtonSteeringWheel};
    std::vector<engine::SceneObject*> buttons;
    for (const auto* ref : refs)
        if (engine::SceneObject* o = ref->Get()) buttons.push_back(o);
    return buttons;
}

engine::SceneObject* MobileHud::ControlObject(const std::string& name) const {
    const std::vector<engine::SceneObject*> buttons = ButtonsOf(name);
    // Asks the object's own flag, not its parents', so the boost button of the current scheme is
    // found even while the whole HUD is hidden.
    for (engine::SceneObject* o : buttons)
        if (o->activeSelf()) return o;
    return buttons.empty() ? nullptr : buttons.front();
}

float MobileHud::AnalogueSteer() const {
    if (const engine::SceneObject* wheelObject = steeringWheel.Get(); wheelObject && wheelObject->activeInHierarchy()) {
        if (const auto* wheel = wheelObject->GetComponent<SteeringWheel>()) return wheel->Steer();
    }
    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    if (scene && scene->mobileController == ControlScheme::Gyro) {
        const engine::Vec3 tilt = engine::World::Current().input().Acceleration();
        // With the default 2.5, a sideways tilt of 0.2 g steers 0.5, and 0.4 g or more is full
        // lock.
        return std::clamp(tilt.x * tiltSensitivity, -1.0f, 1.0f);
    }
    return 0;
}

DriverControls MobileHud::Controls() const {
    DriverControls thumbs;
    thumbs.throttle = AnyPressed(ButtonsOf("gas")) ? 1.0f : 0.0f;
    thumbs.brake = AnyPressed(ButtonsOf("brake")) ? 1.0f : 0.0f;
    thumbs.handbrake = AnyPressed(ButtonsOf("handbrake")) ? 1.0f : 0.0f;
    thumbs.boost = AnyPressed(ButtonsOf("nos"));
    // A steering button held wins over the wheel or the tilt.
    const float buttons = float(AnyPressed(ButtonsOf("right"))) - float(AnyPressed(ButtonsOf("left")));
    // Left and right held together cancel to 0, and the wheel or tilt then steers as if neither
    // were held.
    thumbs.steer = buttons != 0 ? buttons : AnalogueSteer();
    return thumbs;
}

// The speed clock.
void MobileHud::OnFrame() {
    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    ShowSpeed(scene ? scene->activePlayerVehicle.Get() : nullptr);
}

float MobileHud::DialFraction(float speedKmh, float topSpeedKmh) {
    // Written as a negated test so that a NaN top speed is turned away as well as zero or less.
    if (!(topSpeedKmh > 0) || !std::isfinite(speedKmh)) return 0;
    return std::clamp(std::abs(speedKmh) / topSpeedKmh, 0.0f, 1.0f);
}

void MobileHud::ShowSpeed(const VehicleController* car) {
    const float kmh = car ? car->speed : 0.0f;
    if (engine::SceneObject* label = speedText.Get()) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(int(std::lround(std::abs(kmh)))) + " km/h";
    }
    // The boost bonus is part of full scale: with maxspeed 200 and a bonus of 50, 100 km/h stands
    // at 0.4.
    const float fraction = car ? DialFraction(kmh, car->maxspeed + car->nosSpeedBonus) : 0.0f;
    // The sweep runs 240 degrees, from the lower left (240 clockwise from the top) round the top
    // to the lower right, leaving the bottom clear for the number: the arc's fill starts at the
    // bottom, where its picture is clear.
    constexpr float kSweep = 240, kClearBelow = (360 - kSweep) / 2;
    // The fill starts with the 60 clear degrees: standing still gives 60 / 360, half speed 180 /
    // 360, full speed 300 / 360.
    if (engine::SceneObject* arc = speedArc.Get()) {
        if (auto* image = arc->GetComponent<engine::Image>())
            image->SetFillAmount((kClearBelow + kSweep * fraction) / 360.0f);
    }
    if (engine::SceneObject* needle = speedNeedle.Get()) {
        // Runs from 120 at rest through 0, straight up, at half speed to -120 at full speed.
        if (auto* rect = needle->GetComponent<engine::RectTransform>()) rect->rotation = kSweep / 2 - kSweep * fraction;
    }
    if (engine::SceneObject* lines = speedLines.Get()) {
        const bool rushing = car && car->IsBoosting() && std::abs(kmh) > 30;
        if (lines->activeSelf() != rushing) lines->SetActive(rushing);
        if (rushing) {
            // A new set of streaks every few frames.
            const size_t turn = size_t(engine::World::Current().time().frameCount / 3);
            const size_t count = lines->ChildCount();
            // With three children, each shows for three frames in turn. With none the loop body
            // never runs, so there is no modulo by zero.
            for (size_t i = 0; i < count; ++i) lines->Child(i)->SetActive(i == turn % count);
        }
    }
}

void SteeringWheel::OnPointerDown(const engine::PointerEvent& e) {
    held_ = true;
    pointerId_ = e.pointerId;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
}

void SteeringWheel::OnDragged(const engine::PointerEvent& e) {
    // A drag takes hold by itself, so the wheel turns even if it was already let go.
    held_ = true;
    pointerId_ = e.pointerId;
    lastTouchFrame_ = engine::World::Current().time().frameCount;
    // At the default 1.2 pixels per degree, a 60 pixel drag turns 50 degrees, a quarter of the 200
    // degree lock. The 0.01 floor prevents division by zero.
    angle = std::clamp(angle + e.delta.x / std::max(0.01f, pixelsPerDegree), -maximumSteerAngle, maximumSteerAngle);
}

void SteeringWheel::OnFrame() {
    engine::World& world = engine::World::Current();
    const engine::Input& in = world.input();
    // Let go: the finger (or the mouse button) that took the wheel is up, and nothing has turned
    // it for a moment. Only that one counts: the other thumb stays on the gas.
    const bool down = pointerId_ == engine::Input::kMousePointerId ? in.GetPointer(0) : in.GetTouch(pointerId_);
    // A touch in frame 10 keeps the hold through frame 11; frame 12 is the first that can drop it.
    if (held_ && !down && world.time().frameCount > lastTouchFrame_ + 1) held_ = false;
    if (!held_) {
        const float step = returnSpeed * world.time().unscaledDeltaTime;
        // The last step lands exactly on 0, where a full step would overshoot and leave the wheel
        // trembling about the centre. Unscaled time keeps the return speed the same when game time
        // is slowed.
        angle = std::abs(angle) <= step ? 0.0f : angle - std::copysign(step, angle);
    }
    Owner()->SetLocalRotation(engine::Quat::Euler(0, 0, -angle));
}

// Hiding the wheel centres it at once, so it comes back straight instead of with its old turn.
void SteeringWheel::OnDeactivated() {
    angle = 0;
    held_ = false;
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
    FIELD(AvatarInteract);
    FIELD(GameOverPopup);
    FIELD(GiftCaughtThiefPopup);
    FIELD(CheckParkingPopup);
    FIELD(PoliceParkingPopup);
    FIELD(KmhClock);
    FIELD(ExitCarBtnObj);
    FIELD(MissionsBtnObj);
    FIELD(speedText);
    FIELD(speedArc);
    FIELD(speedNeedle);
    FIELD(speedLines);
    FIELD(tiltSensitivity);
}

REFLECT_TYPE(SteeringWheel) {
    FIELD(maximumSteerAngle);
    FIELD(returnSpeed);
    FIELD(pixelsPerDegree);
    FIELD(angle);
}

} // namespace platform
