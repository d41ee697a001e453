/*
 * Runs the consent flow, keeps an ad loaded for each full-screen kind, shows those ads and passes
 * native ads to the panels. OnFirstFrame leads through the consent callbacks to ConsentFlowEnded
 * and InitAds, which calls Load for each kind. Load empties the kind's slot; its answer fills the
 * slot again, and RegisterHandlers arranges the next Load for when the ad closes or fails to show.
 * The interstitial and rewarded show methods raise ShowingInterstitial, which OnAppPause reads
 * before it starts an app-open ad. SDK callbacks that touch the manager go through a Ref and check
 * it first.
 */
#include "ads/AdsManager.h"

#include "ads/NativeAdLoading.h"
#include "ads/NativeAdPause.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/ConsentInformation.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/NativeAd.h"

using engine::Log;
using platform::ads::AdError;
using platform::ads::AdKind;
using platform::ads::AdNetwork;
using platform::ads::ConsentInformation;
using platform::ads::ConsentStatus;

namespace {
// The texts each full-screen kind logs; `loading` empty where a kind logs nothing.
struct KindTexts {
    const char* loading;
    // The two failure texts and `loaded` are prefixes: the error or response is appended directly,
    // so each has to end in its own separator.
    const char* loadFailed;
    const char* loaded;
    const char* closed;
    const char* showFailed;
};

const KindTexts& TextsOf(AdKind kind) {
    static const KindTexts rewarded{"", "Rewarded ad failed to load an ad with error : ",
                                    "Rewarded ad loaded with response : ", "Rewarded Ad full screen content closed.",
                                    "Rewarded ad failed to open full screen content with error : "};
    static const KindTexts rewardedInterstitial{
        "Loading the rewarded interstitial ad.", "rewarded interstitial ad failed to load an ad with error : ",
        "Rewarded interstitial ad loaded with response : ", "Rewarded interstitial ad full screen content closed.",
        "Rewarded interstitial ad failed to open full screen content with error : "};
    static const KindTexts interstitial{"Loading the interstitial ad.", "interstitial ad failed to load an ad with error : ",
                                        "Interstitial ad loaded with response : ",
                                        "Interstitial ad full screen content closed.",
                                        "Interstitial ad failed to open full screen content with error : "};
    static const KindTexts appOpen{"Loading the app open ad.", "app open ad failed to load an ad with error : ",
                                   "App open ad loaded with response : ", "App open ad full screen content closed.",
                                   "App open ad failed to open full screen content with error : "};
    // A kind outside these cases falls back to the interstitial, as it does in Slot and in Load's
    // choice of unit, so texts, slot and unit still agree.
    switch (kind) {
    case AdKind::Rewarded: return rewarded;
    case AdKind::RewardedInterstitial: return rewardedInterstitial;
    case AdKind::Interstitial: return interstitial;
    case AdKind::AppOpen: return appOpen;
    }
    return interstitial;
}
} // namespace

AdsManager* AdsManager::instance() { return engine::CurrentWorldInstance<AdsManager>(); }

void AdsManager::OnCreated() {
    // A second manager destroys its own object and returns before it can register or become
    // persistent, so the first one keeps its loaded ads and its consent state.
    if (AdsManager* holder = instance(); holder && holder != this) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    engine::WorldInstance<AdsManager>() = this;
    engine::World::Current().MarkPersistent(Owner());
}

void AdsManager::OnDestroyed() { engine::ForgetWorldInstance(this); }

// Consent comes first: the update, then the form for as long as consent stays required.
void AdsManager::OnFirstFrame() {
    engine::WorldInstance<AdsManager>() = this;
    engine::Ref<AdsManager> self = this;
    ConsentInformation::Update({.tagForUnderAgeOfConsent = false}, [self](std::optional<platform::ads::FormError> error) {
        AdsManager* manager = self.Get();
        // ConsentStepFailed has already ended the flow when it returns true, so returning here
        // after an error still gets the ads started.
        if (!manager || manager->ConsentStepFailed(error)) return;
        if (ConsentInformation::IsConsentFormAvailable()) manager->LoadConsentForm();
        else manager->ConsentFlowEnded();
    });
}

void AdsManager::LoadConsentForm() {
    engine::Ref<AdsManager> self = this;
    platform::ads::ConsentForm::Load([self](std::shared_ptr<platform::ads::ConsentForm> form,
                                            std::optional<platform::ads::FormError> error) {
        AdsManager* manager = self.Get();
        if (!manager || manager->ConsentStepFailed(error)) return;
        // The member keeps the form alive after this callback returns, while the form is on
        // screen. The next round of LoadConsentForm replaces it.
        manager->_consentForm = form;
        // This check ends the loop: a dismissed form calls LoadConsentForm again, and the first
        // load that finds the status no longer Required goes on to the ads.
        if (ConsentInformation::GetConsentStatus() != ConsentStatus::Required) {
            manager->ConsentFlowEnded();
            return;
        }
        form->Show([self](std::optional<platform::ads::FormError> dismissError) {
            AdsManager* manager = self.Get();
            if (!manager) return;
            if (dismissError) {
                Log::Error(dismissError->message);
                return;
            }
            manager->LoadConsentForm(); // shown again while consent stays required
        });
    });
}

// A failed consent step is logged and ends the flow: the ads start without a form.
bool AdsManager::ConsentStepFailed(const std::optional<platform::ads::FormError>& error) {
    if (!error) return false;
    Log::Error(error->message);
    ConsentFlowEnded();
    return true;
}

// The network starts once the player has answered (or was not asked): with a refusal it
// serves non-personalised ads only.
void AdsManager::ConsentFlowEnded() {
    // InitAds raises the flag, so reaching the end of the flow again does nothing. A second
    // InitAds would destroy the loaded ads and request each kind anew.
    if (adsInitialised_) return;
    InitAds();
}

void AdsManager::InitAds() {
    adsInitialised_ = true;
    // The callback is empty: the loads below are requested at once and do not wait for the network
    // to report that it has started.
    AdNetwork::Instance().Initialize([] {});
    for (AdKind kind : {AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::Interstitial, AdKind::AppOpen}) Load(kind);
}

// Returns a reference to the member itself, so Load can empty it and the later answer can fill the
// same pointer that the show methods read.
AdsManager::AdPtr& AdsManager::Slot(AdKind kind) {
    switch (kind) {
    case AdKind::Rewarded: return rewardedAd;
    case AdKind::RewardedInterstitial: return rewardedInterstitialAd;
    case AdKind::Interstitial: return interstitialAd1;
    case AdKind::AppOpen: return appOpenAd;
    }
    return interstitialAd1;
}

void AdsManager::Load(AdKind kind) {
    AdPtr& slot = Slot(kind);
    // Destroy is called explicitly because resetting the pointer only gives up this reference.
    // From here until the answer arrives the slot is empty, so the show methods treat the kind as
    // not ready.
    if (slot) slot->Destroy();
    slot.reset();
    const KindTexts& texts = TextsOf(kind);
    // Only the first character is tested, so `loading` must point to a string, even an empty one,
    // and never be null.
    if (*texts.loading) Log::Info(texts.loading);
    const std::string* unit = &androidEcpmAdId;
    if (kind == AdKind::Rewarded) unit = &androidRewarded;
    if (kind == AdKind::RewardedInterstitial) unit = &androidRewardedInterstitial;
    if (kind == AdKind::AppOpen) unit = &androidAppOpen;
    // Only the newest load of a kind fills it; an answer to one replaced meanwhile is dropped.
    const int generation = ++loadGeneration_[int(kind)];
    engine::Ref<AdsManager> self = this;
    AdNetwork::Instance().LoadFullScreen(kind, *unit, {}, [self, kind, generation](AdPtr ad, std::optional<AdError> error) {
        AdsManager* manager = self.Get();
        // Two quick loads of one kind carry, say, generations 1 and 2. When the answer holding 1
        // arrives the counter is at 2, so its ad is destroyed and the slot is left to the second.
        // An ad that arrives after the manager has gone is destroyed too. The counter array has
        // four entries, so int(kind) must stay within 0 to 3.
        if (!manager || manager->loadGeneration_[int(kind)] != generation) {
            if (ad) ad->Destroy();
            return;
        }
        const KindTexts& texts = TextsOf(kind);
        // An answer with neither an error nor an ad also counts as a failure. The slot stays empty
        // until a later Load of this kind succeeds.
        if (error || !ad) {
            Log::Error(std::string(texts.loadFailed) + (error ? error->ToString() : "no ad"));
            return;
        }
        Log::Info(std::string(texts.loaded) + ad->GetResponseInfo().ToString());
        // The slot and the handlers are set in the same callback, so an ad found in a slot already
        // knows how to reload its kind.
        manager->Slot(kind) = ad;
        manager->RegisterHandlers(kind, ad);
    });
}

void AdsManager::RegisterHandlers(AdKind kind, const AdPtr& ad) {
    engine::Ref<AdsManager> self = this;
    // ShowAppOpenAd does not raise ShowingInterstitial, so the app-open handlers must not lower it
    // either.
    const bool marksShowing = kind != AdKind::AppOpen;
    ad->OnAdFullScreenContentClosed = [self, kind, marksShowing] {
        AdsManager* manager = self.Get();
        if (!manager) return;
        const char* closed = TextsOf(kind).closed;
        // The interstitial and the app-open ad log after reloading, the rewarded kinds before.
        if (marksShowing && kind != AdKind::Interstitial) Log::Info(closed);
        // A full-screen ad can be shown once, so the used one is destroyed here and its successor
        // requested.
        manager->Load(kind);
        if (marksShowing) manager->ShowingInterstitial = false;
        if (!marksShowing || kind == AdKind::Interstitial) Log::Info(closed);
    };
    ad->OnAdFullScreenContentFailed = [self, kind, marksShowing](const AdError& error) {
        AdsManager* manager = self.Get();
        if (!manager) return;
        // The message is built before Load destroys the ad that reported the error.
        const std::string failed = TextsOf(kind).showFailed + error.ToString();
        if (marksShowing && kind != AdKind::Interstitial) Log::Error(failed);
        manager->Load(kind);
        if (marksShowing) manager->ShowingInterstitial = false;
        if (!marksShowing || kind == AdKind::Interstitial) Log::Error(failed);
    };
    if (kind == AdKind::AppOpen) ad->OnAdFullScreenContentOpened = [] { Log::Info("App open ad full screen content opened."); };
}

void AdsManager::showInterstitial() {
    Log::Info(interstitialAd1 ? "interstitialAd1: loaded" : "interstitialAd1: none");
    // The result is dropped here. A caller that needs to know whether an ad went up can call
    // showInterstitialFakeReward directly.
    showInterstitialFakeReward();
}

bool AdsManager::showInterstitialFakeReward() {
    // Tested before anything changes: without a ready ad the native panels stay as they are and
    // the flag stays down.
    if (!interstitialAd1 || !interstitialAd1->CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return false;
    }
    ResetNativeAd();
    // Raised before Show, so a return to the foreground while the ad is up does not start an
    // app-open ad on top. The close and show-failure handlers lower it again.
    ShowingInterstitial = true;
    Log::Info("Showing interstitial ad.");
    interstitialAd1->Show();
    return true;
}

void AdsManager::watchRewarded() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    ResetNativeAd();
    ShowingInterstitial = true;
    // The reward callback is empty, so this path grants nothing. ShowRewardedFor is the one that
    // reports a reward to its caller.
    rewardedAd->Show([](const platform::ads::Reward&) {});
}

bool AdsManager::RewardedAdReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

bool AdsManager::ShowRewardedFor(std::function<void()> onRewarded, std::function<void(bool)> onClosed) {
    if (!RewardedAdReady()) return false;
    ResetNativeAd();
    ShowingInterstitial = true;
    // The manager's own handlers reload the kind; the caller's follow them on the same events.
    auto earned = std::make_shared<bool>(false);
    // The handlers set by RegisterHandlers are copied before they are replaced; without the copies
    // the kind would not reload. The wrappers belong to this ad alone: its successor gets fresh
    // handlers, so callers' callbacks do not pile up from ad to ad.
    auto closed = rewardedAd->OnAdFullScreenContentClosed;
    auto failed = rewardedAd->OnAdFullScreenContentFailed;
    rewardedAd->OnAdFullScreenContentClosed = [closed, onClosed, earned] {
        if (closed) closed();
        // After a reward `earned` is true and the caller gets true; if the player leaves early it
        // is still false. By now the manager has requested the next ad and lowered
        // ShowingInterstitial.
        if (onClosed) onClosed(*earned);
    };
    rewardedAd->OnAdFullScreenContentFailed = [failed, onClosed](const AdError& error) {
        if (failed) failed(error);
        if (onClosed) onClosed(false);
    };
    rewardedAd->Show([onRewarded, earned](const platform::ads::Reward&) {
        // A repeated reward event for the same ad stops here, so the caller pays once. The flag is
        // shared because the reward and close callbacks both outlive this call.
        if (*earned) return;
        *earned = true;
        if (onRewarded) onRewarded();
    });
    return true;
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) return;
    ShowingInterstitial = true;
    ResetNativeAd();
    rewardedInterstitialAd->Show([](const platform::ads::Reward&) {});
}

// Lowers the flag by hand, without closing or reloading an ad; OnAppPause may then show an
// app-open ad again.
void AdsManager::ResetShowingInterstitial() {
    Log::Info("Resetting Interstitial");
    ShowingInterstitial = false;
}

// The two panels react differently: the pause panel destroys itself when hidden, while the loading
// panel stays registered and just drops its ad. Each panel has its own shared pointer, so the
// reset below gives up only the manager's.
void AdsManager::ResetNativeAd() {
    if (NativeAdPause* pause = NativeAdPause::instance()) pause->HideNativeAd();
    if (NativeAdLoading* loading = NativeAdLoading::instance()) loading->HideNativeAd();
    nativeAd.reset();
}

// Tells whether an app-open ad is held, not whether it can be shown: ShowAppOpenAd also asks
// CanShowAd.
bool AdsManager::IsAdAvailable() const { return appOpenAd != nullptr; }

void AdsManager::OnAppPause(bool paused) {
    if (paused) return;
    // Each condition alone holds the app-open ad back. A live loading panel counts even when its
    // ad is hidden, because that screen brings up its own interstitial.
    if (!ShowingInterstitial && !ShowingIapPopup && !NativeAdLoading::instance() && IsAdAvailable()) {
        ShowAppOpenAd();
        Log::Info("Showing OpenAds");
    }
}

void AdsManager::ShowAppOpenAd() {
    if (NativeAdLoading* loading = NativeAdLoading::instance())
        if (engine::SceneObject* panel = loading->adNativePanel.Get()) panel->SetActive(false);
    ResetNativeAd();
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

void AdsManager::RequestBannerTop() {
    bannerViewTop = std::make_shared<platform::ads::BannerView>(androidAdUnitIdBanner, platform::ads::AdSize::Banner(),
                                                                platform::ads::AdPosition::Top);
    bannerViewTop->LoadAd({});
}

void AdsManager::DestroyBannerTop() {
    if (bannerViewTop) bannerViewTop->Destroy();
}

void AdsManager::RequestNativeAd(std::function<void(NativeAdPtr)> callback) {
    auto loader = std::make_shared<platform::ads::NativeAdLoader>(androidNativeId);
    nativeAdLoader = loader;
    nativeLoadsInFlight_.push_back(loader);
    engine::Ref<AdsManager> self = this;
    // A raw pointer used only for comparison. Capturing the shared pointer would make the loader
    // own itself through its callbacks, and it would never be freed.
    const platform::ads::NativeAdLoader* key = loader.get();
    auto answered = [self, key] {
        AdsManager* manager = self.Get();
        if (!manager) return static_cast<AdsManager*>(nullptr);
        std::erase_if(manager->nativeLoadsInFlight_, [key](const auto& l) { return l.get() == key; });
        return manager;
    };
    loader->OnAdLoaded = [answered](NativeAdPtr ad) {
        AdsManager* manager = answered();
        if (!manager) return;
        Log::Info("Native ad loaded.");
        manager->nativeAd = ad;
        if (manager->nativeAdAction) manager->nativeAdAction(ad);
    };
    loader->OnAdFailedToLoad = [answered](const AdError& error) {
        AdsManager* manager = answered();
        if (!manager) return;
        Log::Info("Native ad failed to load: " + error.message);
        // A failure reaches the callback as null, so a waiting panel still gets its answer. The
        // manager's nativeAd keeps what it held.
        if (manager->nativeAdAction) manager->nativeAdAction(nullptr);
    };
    loader->LoadAd({});
    // A newer request takes over the callback: both answers go to it.
    nativeAdAction = std::move(callback);
}

// The unit ids have no value in code, so they have to arrive through these fields. Slots, load
// counters and callbacks are run-time state and are left out.
REFLECT_TYPE(AdsManager) {
    FIELD(androidEcpmAdId);
    FIELD(androidAdUnitIdBanner);
    FIELD(androidRewarded);
    FIELD(androidAppOpen);
    FIELD(androidNativeId);
    FIELD(androidRewardedInterstitial);
    FIELD(iOSEcpmAdId);
    FIELD(iOSAdUnitIdBanner);
    FIELD(iOSAdRewarded);
    FIELD(iOSAppOpen);
    FIELD(iosNativeId);
    FIELD(iOSRewardedInterstitial);
    FIELD(isShowingAd);
    FIELD(openAdShown);
    FIELD(ShowingInterstitial);
    FIELD(ShowingIapPopup);
    METHOD(InitAds);
    METHOD(showInterstitial);
    METHOD(watchRewarded);
    METHOD(ShowRewardedInterstitialAd);
    METHOD(ResetShowingInterstitial);
    METHOD(RequestBannerTop);
    METHOD(DestroyBannerTop);
    METHOD(ResetNativeAd);
    METHOD(ShowAppOpenAd);
}
