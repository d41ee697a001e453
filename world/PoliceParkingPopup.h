#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Slider;
}

// The parking inspection on the HUD: a progress bar fills over two hundred frames, then the
// verdict shows. The player lets the car go, fines it, or fines it double for a watched ad;
// every sixth ticket completes the parking mission with a bonus.
class PoliceParkingPopup : public engine::Behaviour {
public:
    static constexpr float kSliderStep = 0.005f; // per frame, whatever the frame's length

    engine::Ref<engine::Slider> sliderObj;
    engine::Ref<engine::SceneObject> ParkedCorrectly, ParkedInCorrectly;
    bool isParkedCorrectly = false; // the inspected car's, from its detector
    int countTickets = 0;
    engine::Ref<engine::SceneObject> GiftNormalFine, GiftDoubleFine;
    engine::Ref<engine::SceneObject> Detector; // the detector of the car being inspected
    bool sliderFull = false;
    engine::Ref<engine::SceneObject> PopupMissionCompleted;

    void OnFirstFrame() override;
    void OnActivated() override;
    void OnFrame() override;

    void NormalParkingCheck();
    void IssueNormalFine();
    // Paid by the rewarded ad's reward only; the button asks for the ad.
    void IssueDoubleFine();
    void WatchAd();

private:
    void Fine(int coins, const engine::Ref<engine::SceneObject>& panel);
    void CloseInspection();
};
