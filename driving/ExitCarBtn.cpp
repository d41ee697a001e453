/*
 * Moves the player between the driver's seat and the walking avatar, and swaps the camera and
 * touch controls to match. Getting out and getting in both start with SeatDriver, which looks up
 * the active car afresh and records the new state. They then move the avatar objects, switch the
 * driving camera and call ShowHudFor. DriveAbility calls ShowHudFor directly, without the seat
 * change made here.
 */
#include "driving/ExitCarBtn.h"

#include "core/PrefsKeys.h"
#include "driving/CarGravity.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using engine::SceneObject;

ExitCarBtn* ExitCarBtn::instance = nullptr;

namespace {

void Show(const engine::Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The car's sync when it runs and this device owns the car: only then do peers hear of the avatar.
platform::NetworkCarSync* OwnSync(SceneObject* car) {
    platform::NetworkCarSync* sync = PlayerVehicle::SyncOf(car);
    return sync && sync->enabled() && sync->isMine ? sync : nullptr;
}

void ShowOnFootControls(platform::MobileHud& hud, bool onFoot) {
    for (const auto* control : {&hud.AvatarJoystick, &hud.AvatarJump, &hud.AvatarVirtualControl, &hud.AvatarTouchPad})
        Show(*control, onFoot);
    // The speed dial is the car's: on foot it would read the car left behind.
    Show(hud.KmhClock, !onFoot);
}

// Null when there is no scene manager or no active player camera; the callers then leave the
// cameras of the car alone.
SceneObject* DrivingCamera() {
    auto* scene = platform::VehicleSceneManager::Instance();
    return scene && scene->activePlayerCamera ? scene->activePlayerCamera->Owner() : nullptr;
}

} // namespace

void ExitCarBtn::OnCreated() {
    if (instance && instance != this) {
        // A second button removes its own object and leaves the first one registered.
        engine::World::Current().Destroy(Owner());
        return;
    }
    instance = this;
}

void ExitCarBtn::OnDestroyed() {
    // The check matters when a duplicate is destroyed: it must not clear the pointer to the button
    // still in use.
    if (instance == this) instance = nullptr;
}

void ExitCarBtn::ToggleExitCar() {
    if (AvatarInsideCar) ExitAvatarFromCar();
    else EnterAvatarInCar();
}

void ExitCarBtn::CheckIfOutsideAndEnter() {
    // Unlike the toggle, this does nothing when the avatar is already inside, so calling it twice
    // does not bring the player out again.
    if (!AvatarInsideCar) EnterAvatarInCar();
}

CarGravity* ExitCarBtn::SeatDriver(bool inside) {
    activeCarObject = PlayerVehicle::Active();
    AvatarInsideCar = inside;
    SceneObject* car = activeCarObject ? activeCarObject->Owner() : nullptr;
    CarGravity* role = car ? car->GetComponent<CarGravity>() : nullptr;
    // Null tells the caller that there is no active car, or that it has no CarGravity to hold the
    // avatar objects. Both callers then stop before they touch the avatar, camera or controls.
    if (!role) return nullptr;
    // Peers show this car's walking avatar while its driver is out.
    if (platform::NetworkCarSync* sync = OwnSync(car)) sync->isAvatarVisible = !inside;
    role->PlayerInCar = inside;
    Show(role->AvatarToHide, inside);
    Show(exitLabel, inside);
    Show(enterLabel, !inside);
    return role;
}

void ExitCarBtn::ExitAvatarFromCar() {
    CarGravity* role = SeatDriver(false);
    if (!role) return;
    // Both objects are detached from the car before they are shown, so the avatar walks free and
    // is not carried along if the car moves.
    for (const auto* parked : {&role->AdventureAvatarCamera, &role->AdventureAvatarToHide})
        if (*parked) (*parked)->SetParent(nullptr, true);
    Show(role->AdventureAvatarCamera, true);
    Show(role->AdventureAvatarToHide, true);
    if (SceneObject* camera = DrivingCamera()) camera->SetActive(false);
    ShowHudFor(false);
}

void ExitCarBtn::EnterAvatarInCar() {
    CarGravity* role = SeatDriver(true);
    if (!role) return;
    // Hung back under the spawn location, the camera rig and avatar travel with the car. The
    // rotation is reset so that they face as that object does, not as the avatar last walked.
    for (const auto* parked : {&role->AdventureAvatarCamera, &role->AdventureAvatarToHide}) {
        if (!*parked) continue;
        (*parked)->SetParent(role->AvatarSpawnLocation.Get(), true);
        (*parked)->SetLocalRotation(engine::Quat::Identity());
    }
    Show(role->AdventureAvatarCamera, false);
    Show(role->AdventureAvatarToHide, false);
    if (SceneObject* camera = DrivingCamera()) camera->SetActive(true);
    ShowHudFor(true);
}

void ExitCarBtn::ShowHudFor(bool driving) {
    platform::MobileHud* hud = platform::MobileHud::Instance();
    if (hud) ShowOnFootControls(*hud, !driving);
    // Driving returns early: the car's buttons are not shown one by one here, and the stored
    // scheme is applied instead.
    if (driving) {
        ApplyStoredDrivingScheme();
        return;
    }
    // The controls of all the driving schemes are hidden together, because this method does not
    // ask which scheme was in use.
    if (hud)
        for (const auto* control : {&hud->gasButton, &hud->gradualGasButton, &hud->brakeButton, &hud->leftButton,
                                    &hud->rightButton, &hud->steeringWheel, &hud->handbrakeButton, &hud->NOSButton,
                                    &hud->NOSButtonSteeringWheel})
            Show(*control, false);
    if (auto* scene = platform::VehicleSceneManager::Instance())
        scene->SetMobileController(int(platform::ControlScheme::Joystick));
}

// Reads the store again, so a control choice changed during play can take effect without getting
// out and back in.
void ExitCarBtn::UpdateControlInGame() { ApplyStoredDrivingScheme(); }

void ExitCarBtn::ApplyStoredDrivingScheme() {
    // The store's control choice against the scheme it stands for.
    static constexpr struct {
        int kontrol;
        platform::ControlScheme scheme;
    } kSchemes[] = {{1, platform::ControlScheme::TouchScreen},
                    {2, platform::ControlScheme::SteeringWheel},
                    {3, platform::ControlScheme::Gyro}};
    // A stored 2 matches the second row and selects the steering wheel. A value with no row, such
    // as 0 or 4, changes nothing and the present scheme stays.
    const int chosen = engine::PrefsStore::Instance().GetInt(Keys::kontrol);
    for (const auto& row : kSchemes)
        if (row.kontrol == chosen)
            if (auto* scene = platform::VehicleSceneManager::Instance()) scene->SetMobileController(int(row.scheme));
}

REFLECT_TYPE(ExitCarBtn) {
    FIELD(activeCarObject);
    FIELD(AvatarInsideCar);
    FIELD(exitLabel);
    FIELD(enterLabel);
    METHOD(ToggleExitCar);
    METHOD(ExitAvatarFromCar);
    METHOD(EnterAvatarInCar);
    METHOD(CheckIfOutsideAndEnter);
    METHOD(UpdateControlInGame);
}
