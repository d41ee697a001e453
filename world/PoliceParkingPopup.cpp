/*
 * Runs an inspection from the filling bar to the verdict and the payment. OnActivated resets the
 * bar and hides both verdicts, OnFrame fills the bar and shows the verdict that isParkedCorrectly
 * selects, and the player's choice leads to Fine or straight to CloseInspection. The detector must
 * have set isParkedCorrectly before the bar is full. Closing marks the car as checked and hides
 * the popup, while countTickets runs on from car to car.
 */
#include "world/PoliceParkingPopup.h"

#include "ads/AdsManager.h"
#include "core/Wallet.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "platform/adsdk/FullScreenAd.h"
#include "world/PoliceParkingDetector.h"

namespace {
constexpr int kFineCoins = 200;
constexpr int kDoubleFineCoins = 400;
constexpr int kMissionBonusCoins = 2000;
constexpr int kTicketsPerMission = 6;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void PoliceParkingPopup::OnFirstFrame() {
    sliderFull = false;
    // Reset here and not in OnActivated, so that reopening the popup for the next car keeps the
    // count.
    countTickets = 0;
}

void PoliceParkingPopup::OnActivated() {
    Show(ParkedCorrectly, false);
    Show(ParkedInCorrectly, false);
    if (engine::Slider* slider = sliderObj.Get()) slider->SetValue(0);
    sliderFull = false;
}

void PoliceParkingPopup::OnFrame() {
    engine::Slider* slider = sliderObj.Get();
    if (!slider) return;
    if (slider->value() < 1) slider->SetValue(slider->value() + kSliderStep);
    // sliderFull lets the verdict through once per opening, though the bar stays full and this
    // runs every frame.
    if (slider->value() >= 1 && !sliderFull) {
        slider->SetValue(1);
        sliderFull = true;
        Show(isParkedCorrectly ? ParkedCorrectly : ParkedInCorrectly, true);
    }
}

void PoliceParkingPopup::NormalParkingCheck() { CloseInspection(); }

void PoliceParkingPopup::IssueNormalFine() { Fine(kFineCoins, GiftNormalFine); }

void PoliceParkingPopup::IssueDoubleFine() { Fine(kDoubleFineCoins, GiftDoubleFine); }

void PoliceParkingPopup::WatchAd() {
    AdsManager* ads = AdsManager::instance();
    const AdsManager::AdPtr ad = ads ? ads->rewardedInterstitialAd : nullptr;
    if (!ad || !ad->CanShowAd()) return;
    // The popup may be gone by the time the reward comes: the handle then reads as none.
    engine::Ref<PoliceParkingPopup> self = this;
    ad->Show([self](const platform::ads::Reward&) {
        if (PoliceParkingPopup* popup = self.Get()) popup->IssueDoubleFine();
    });
}

void PoliceParkingPopup::Fine(int coins, const engine::Ref<engine::SceneObject>& panel) {
    Wallet wallet = Wallet::Current();
    wallet.Earn(coins, "parking fine");
    Show(panel, true);
    ++countTickets;
    // Both kinds of fine count alike: a normal fine as the sixth ticket brings 200 + 2000 = 2200
    // coins, and so does one as the twelfth.
    if (countTickets % kTicketsPerMission == 0) {
        wallet.Earn(kMissionBonusCoins, "parking mission");
        Show(PopupMissionCompleted, true);
    }
    CloseInspection();
}

void PoliceParkingPopup::CloseInspection() {
    engine::SceneObject* detectorObject = Detector.Get();
    if (auto* detector = detectorObject ? detectorObject->GetComponent<PoliceParkingDetector>() : nullptr) {
        // Letting the car go counts as checked too, so it cannot be inspected and fined later.
        detector->hasBeenChecked = true;
        detector->OutlineCar(false);
    }
    Owner()->SetActive(false);
}

REFLECT_TYPE(PoliceParkingPopup) {
    FIELD(sliderObj);
    FIELD(ParkedCorrectly);
    FIELD(ParkedInCorrectly);
    FIELD(isParkedCorrectly);
    FIELD(countTickets);
    FIELD(GiftNormalFine);
    FIELD(GiftDoubleFine);
    FIELD(Detector);
    FIELD(sliderFull);
    FIELD(PopupMissionCompleted);
    METHOD(NormalParkingCheck);
    METHOD(IssueNormalFine);
    METHOD(IssueDoubleFine);
    METHOD(WatchAd);
}
