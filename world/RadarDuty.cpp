// Radar duty: the player, as police, watches a road through the radar's fixed view and fines
// the speeders the radar catches; every third fine completes the duty.
#include "ads/AdsManager.h"
#include "core/Wallet.h"
#include "driving/ExitCarBtn.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "world/MissionsData.h"

namespace {

constexpr int kFineCoins = 200;
constexpr int kDutyBonusCoins = 2000;
constexpr int kFinesPerDuty = 3;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The object of the camera that follows the player's car.
engine::SceneObject* PlayerCameraObject() {
    auto* scene = platform::VehicleSceneManager::Instance();
    platform::VehicleCamera* camera = scene ? scene->activePlayerCamera.Get() : nullptr;
    return camera ? camera->Owner() : nullptr;
}

} // namespace

void MissionsData::GoToSpeedCamera() {
    activeCarObject = PlayerVehicle::Active();
    if (ExitCarBtn::instance) ExitCarBtn::instance->CheckIfOutsideAndEnter();
    if (engine::SceneObject* camera = PlayerCameraObject()) camera->SetActive(false);
    if (platform::MobileHud* hud = platform::MobileHud::Instance()) {
        for (const auto* control : {&hud->gasButton, &hud->gradualGasButton, &hud->brakeButton, &hud->leftButton,
                                    &hud->rightButton, &hud->steeringWheel, &hud->handbrakeButton, &hud->NOSButton,
                                    &hud->NOSButtonSteeringWheel, &hud->KmhClock, &hud->ExitCarBtnObj,
                                    &hud->MissionsBtnObj})
            Show(*control, false);
    }
    // With no driving scheme the car left at the roadside stands on its handbrake.
    if (auto* scene = platform::VehicleSceneManager::Instance())
        scene->SetMobileController(int(platform::ControlScheme::Joystick));
    for (const auto* part : {&RadarParent, &RadarCamera, &RadarCollider, &RadarMsg, &RadarOverlay}) Show(*part, true);
}

void MissionsData::ExitSpeedCamera() {
    activeCarObject = PlayerVehicle::Active();
    platform::MobileHud* hud = platform::MobileHud::Instance();
    if (hud) Show(hud->ExitCarBtnObj, true);
    if (ExitCarBtn::instance) ExitCarBtn::instance->UpdateControlInGame();
    if (engine::SceneObject* camera = PlayerCameraObject()) camera->SetActive(true);
    for (const auto* part : {&RadarParent, &RadarCamera, &RadarCollider, &RadarOverlay, &RadarCurrentSpeed})
        Show(*part, false);
    if (hud)
        for (const auto* control : {&hud->KmhClock, &hud->ExitCarBtnObj, &hud->MissionsBtnObj}) Show(*control, true);
}

void MissionsData::ExitSpeedCameraWithFail() {
    Show(RadarMissionFail, true);
    ExitSpeedCamera();
}

void MissionsData::IssueRadarNormalFine() {
    Wallet::Current().Earn(kFineCoins, "radar fine");
    Show(GiftNormalFine, true);
    ++TotalRadarCatched;
    if (TotalRadarCatched % kFinesPerDuty != 0) {
        Show(RadarQuickPopup, false);
        return;
    }
    // The ad is a bonus of its own: without one the duty still completes and pays.
    if (AdsManager* ads = AdsManager::instance()) {
        if (!ads->showInterstitialFakeReward()) engine::Log::Info("error adsmanager not loaded");
    }
    Wallet::Current().Earn(kDutyBonusCoins, "radar duty");
    Show(RadarMissionCompleted, true);
    TotalRadarCatched = 0;
    ExitSpeedCamera();
    Show(RadarQuickPopup, false);
}
