#include "ads/RewardedAds.h"

#include "ads/AdsManager.h"
#include "career/EndLevelScript.h"
#include "core/PrefsKeys.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

// The offer only stands while a video is ready to pay for it: without one the fall goes straight
// to the end-of-level panel rather than to a button that could only say there is no video.
void RewardedAds::OnActivated() {
    AdsManager* manager = AdsManager::instance();
    if (!showRewardedFirst || !manager || !manager->RewardedAdReady()) {
        ForceShowLose();
        return;
    }
    SetActive(endLevel, false);
    SetActive(counterAnimationPanel, true);
}

void RewardedAds::ForceShowLose() {
    SetActive(counterAnimationPanel, false);
    SetActive(endLevel, true);
    showRewardedFirst = true;
}

// The continue is paid for with a watched rewarded ad: the reward callback carries it, so a
// skipped video, a failed one or a second tap pays nothing more.
void RewardedAds::StartContinue() {
    if (offerRunning_) return;
    AdsManager* manager = AdsManager::instance();
    engine::Ref<RewardedAds> self = this;
    const bool shown = manager && manager->ShowRewardedFor(nullptr, [self](bool rewarded) {
        if (RewardedAds* offer = self.Get()) {
            offer->offerRunning_ = false;
            offer->RewardedFinish(rewarded);
        }
    });
    if (shown) offerRunning_ = true;
    else ShowNoInternet();
}

void RewardedAds::InterstitialClosed() { Respawn(); }

void RewardedAds::Respawn() {
    if (engine::World::Current().Prefs().GetInt(Keys::GameplayType) != 0) {
        if (engine::SceneObject* hud = HudCanvas.Get())
            if (auto* script = hud->GetComponent<EndLevelScript>()) script->RestartLevel();
        engine::World::Current().time().timeScale = 1;
        return;
    }
    Owner()->SetActive(false);
    if (EndLevelScript* script = els.Get()) script->RespawnPlayer();
}

void RewardedAds::RewardedFinish(bool rewarded) {
    if (rewarded) {
        Respawn();
        return;
    }
    SetActive(endLevel, true);
    SetActive(counterAnimationPanel, false);
}

void RewardedAds::ShowNoInternet() { SetActive(noInternetPopup, true); }

REFLECT_TYPE(RewardedAds) {
    FIELD(els);
    FIELD(endLevel);
    FIELD(counterAnimationPanel);
    FIELD(noInternetPopup);
    FIELD(showRewardedFirst);
    FIELD(HudCanvas);
    METHOD(StartContinue);
    METHOD(InterstitialClosed);
    METHOD(RewardedFinish);
    METHOD(ForceShowLose);
    METHOD(ShowNoInternet);
    METHOD(hideNoInternet);
    METHOD(Respawn);
}
