#pragma once
#include "ads/NativeAdPanel.h"

// The native ad panel of the loading screen. It holds the loaded scene back while it shows a
// native ad for three seconds, then an interstitial, and lets the scene start a second later.
class NativeAdLoading : public NativeAdPanel {
public:
    // The live loading-screen panel, or null.
    static NativeAdLoading* instance();

    void HideNativeAd();
    engine::TimedSequence FakeLoading();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    // Real seconds the screen waits for the native ad's answer before it goes on without.
    static constexpr double kAnswerWaitSeconds = 8;

private:
    void StartFakeLoading();
    engine::TimedSequence GiveUpWaiting();
    bool fakeLoadingStarted_ = false;
};
