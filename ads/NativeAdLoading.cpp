/*
 * Keeps the loading screen up while a native ad is fetched, then lets the loaded scene start.
 * OnFirstFrame asks the manager for the ad, and the answer or the time limit, whichever comes
 * first, starts FakeLoading. fakeLoadingStarted_ lets that sequence run just once, and its last
 * step activates the scene held in OnCreated.
 */
#include "ads/NativeAdLoading.h"

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/NativeAd.h"
#include "platform/loading/SceneLoader.h"

NativeAdLoading* NativeAdLoading::instance() { return engine::CurrentWorldInstance<NativeAdLoading>(); }

void NativeAdLoading::OnCreated() {
    engine::WorldInstance<NativeAdLoading>() = this;
    // Must come before the check below, because it is what fills adsManager.
    SetUpPanel();
    // With ads running, the scene behind this screen waits for the sequence to let it start.
    if (adsManager) platform::SceneLoader::Instance().HoldForLoadingScreen();
}

void NativeAdLoading::OnDestroyed() { engine::ForgetWorldInstance(this); }

void NativeAdLoading::OnFirstFrame() {
    AdsManager* manager = adsManager.Get();
    if (!manager) {
        StartFakeLoading();
        return;
    }
    nativeAd = manager->nativeAd;
    engine::Ref<NativeAdLoading> self = this;
    manager->RequestNativeAd([self](std::shared_ptr<platform::ads::NativeAd> ad) {
        NativeAdLoading* panel = self.Get();
        if (!panel) return;
        panel->nativeAd = ad;
        // Set for a null ad too: OnFrame then lays out nothing, but the loading still goes on.
        panel->nativeAdLoaded = true;
        panel->StartFakeLoading();
    });
    // The loaded scene waits for the answer: one that never comes must not keep the player here.
    StartSequence(GiveUpWaiting());
}

engine::TimedSequence NativeAdLoading::GiveUpWaiting() {
    co_await engine::WaitSecondsRealtime(kAnswerWaitSeconds);
    if (!fakeLoadingStarted_) engine::Log::Warning("No native ad answer: the loading screen goes on without one");
    StartFakeLoading();
}

void NativeAdLoading::StartFakeLoading() {
    if (fakeLoadingStarted_) return;
    fakeLoadingStarted_ = true;
    StartSequence(FakeLoading());
}

engine::TimedSequence NativeAdLoading::FakeLoading() {
    // With time running normally, an answer after 2 seconds puts the interstitial at about 5 and
    // the scene at 6. Without an answer they come at about 11 and 12.
    co_await engine::WaitSeconds(3);
    if (AdsManager* manager = AdsManager::instance()) manager->showInterstitial();
    co_await engine::WaitSeconds(1);
    platform::SceneLoader::Instance().ActivateLoadedScene();
}

void NativeAdLoading::HideNativeAd() {
    nativeAd.reset();
    nativeAdLoaded = false;
    if (auto* panel = adNativePanel.Get()) panel->SetActive(false);
}

REFLECT_TYPE(NativeAdLoading) {
    ReflectNativeAdPanelFields(t);
    METHOD(HideNativeAd);
}
