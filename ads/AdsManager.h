#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/adsdk/AdTypes.h"

namespace platform::ads {
struct FormError;
class BannerView;
class ConsentForm;
class FullScreenAd;
class NativeAd;
class NativeAdLoader;
} // namespace platform::ads

// The game's one contact with the ad network and its consent SDK. It survives scene loads,
// asks for consent, initialises the network once the consent flow has ended, keeps one loaded
// ad of each full-screen kind and loads the next after each is shown or fails, shows an
// app-open ad when the game comes back to the foreground, loads native ads for the native
// panels and places a banner on request. Every SDK callback reaches it on the main thread.
class AdsManager : public engine::Behaviour {
public:
    using AdPtr = std::shared_ptr<platform::ads::FullScreenAd>;
    using NativeAdPtr = std::shared_ptr<platform::ads::NativeAd>;

    // The run's manager, or null when none is running.
    static AdsManager* instance();

    AdPtr interstitialAd1;
    std::shared_ptr<platform::ads::NativeAdLoader> nativeAdLoader;
    NativeAdPtr nativeAd;
    std::string androidEcpmAdId, androidAdUnitIdBanner, androidRewarded, androidAppOpen, androidNativeId,
        androidRewardedInterstitial;
    // The other phone platform's units: kept with the scene data, read by nothing.
    std::string iOSEcpmAdId, iOSAdUnitIdBanner, iOSAdRewarded, iOSAppOpen, iosNativeId, iOSRewardedInterstitial;
    std::shared_ptr<platform::ads::BannerView> bannerViewTop;
    AdPtr rewardedAd;
    AdPtr appOpenAd;
    bool isShowingAd = false, openAdShown = false; // used by nothing
    std::function<void(NativeAdPtr)> nativeAdAction;
    bool ShowingInterstitial = false;
    AdPtr rewardedInterstitialAd;
    bool ShowingIapPopup = false;
    std::shared_ptr<platform::ads::ConsentForm> _consentForm;

    void InitAds();
    void showInterstitial();
    bool showInterstitialFakeReward();
    void watchRewarded();
    void ShowRewardedInterstitialAd();
    void ResetShowingInterstitial();
    void RequestBannerTop();
    void DestroyBannerTop();
    void RequestNativeAd(std::function<void(NativeAdPtr)> callback);
    void ResetNativeAd();
    bool IsAdAvailable() const;
    // A rewarded ad is loaded and can be shown.
    bool RewardedAdReady() const;
    void ShowAppOpenAd();

    // A rewarded ad shown for a game reward: `onRewarded` runs once if the player watches it
    // to the end, then `onClosed` (with whether the reward was earned) when it is gone, or at
    // once with false when it could not be shown. False when no rewarded ad is loaded: nothing
    // runs then.
    bool ShowRewardedFor(std::function<void()> onRewarded, std::function<void(bool rewarded)> onClosed = nullptr);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

private:
    void LoadConsentForm();
    bool ConsentStepFailed(const std::optional<platform::ads::FormError>& error);
    void ConsentFlowEnded();
    void Load(platform::ads::AdKind kind);
    void RegisterHandlers(platform::ads::AdKind kind, const AdPtr& ad);
    AdPtr& Slot(platform::ads::AdKind kind);

    bool adsInitialised_ = false;
    // Native loaders still waiting for their answer: a newer request does not cut one off.
    std::vector<std::shared_ptr<platform::ads::NativeAdLoader>> nativeLoadsInFlight_;
    int loadGeneration_[4] = {0, 0, 0, 0};
};
