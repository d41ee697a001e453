#pragma once
#include <memory>

#include "ads/NativeAdPanel.h"
#include "engine/core/Behaviour.h"

namespace platform::ads {
class NativeAd;
}
class AdsManager;

// The native ad panel of the loading screen. It holds the loaded scene back while it shows a
// native ad for three seconds, then an interstitial, and lets the scene start a second later.
class NativeAdLoading : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> adNativePanel;
    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoices;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::Text> adCallToAction;
    engine::Ref<engine::Text> adAdvertiser;
    engine::Ref<AdsManager> adsManager;
    std::shared_ptr<platform::ads::NativeAd> nativeAd;
    bool nativeAdLoaded = false;

    // The live loading-screen panel, or null.
    static NativeAdLoading* instance();

    void HideNativeAd();
    engine::TimedSequence FakeLoading();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Real seconds the screen waits for the native ad's answer before it goes on without.
    static constexpr double kAnswerWaitSeconds = 8;

private:
    void StartFakeLoading();
    engine::TimedSequence GiveUpWaiting();
    bool fakeLoadingStarted_ = false;
};
