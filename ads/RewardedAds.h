#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class EndLevelScript;

// The continue offer after a failed run: while a rewarded ad is ready the offer panel shows
// first, and watching the ad to its end puts the player back on the course (the checkpoint in
// the mega-ramp career, a restart elsewhere). A skipped or failed ad leads to the end-of-level
// panel; a press with no ad to show, to the no-internet popup.
class RewardedAds : public engine::Behaviour {
public:
    engine::Ref<EndLevelScript> els;
    engine::Ref<engine::SceneObject> endLevel;
    engine::Ref<engine::SceneObject> counterAnimationPanel;
    engine::Ref<engine::SceneObject> noInternetPopup;
    bool showRewardedFirst = true;
    engine::Ref<engine::SceneObject> HudCanvas;

    void StartContinue();
    void InterstitialClosed();
    void RewardedFinish(bool rewarded);
    void ForceShowLose();
    void ShowNoInternet();
    void hideNoInternet() {}
    void Respawn();

    void OnActivated() override;

private:
    bool offerRunning_ = false; // a rewarded ad of this offer is up
};
