#pragma once
#include "ads/AdsManager.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace platform::ads {
class NativeAd;
}

// The widgets a native ad panel lays an ad out in, as both panels (loading screen and pause
// menu) hold them.
struct NativeAdWidgets {
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::RawImage> icon, adChoices;
    engine::Ref<engine::Text> headline, callToAction, advertiser;
};

// Puts the ad's assets into the widgets, registers each widget with the ad (logging the ones
// that failed) and shows the panel.
void LayOutNativeAd(platform::ads::NativeAd& ad, const NativeAdWidgets& widgets);

// What both panels (they hold the same fields) do alike.
template <class Panel>
NativeAdWidgets WidgetsOf(const Panel& p) {
    return {p.adNativePanel, p.adIcon, p.adChoices, p.adHeadline, p.adCallToAction, p.adAdvertiser};
}

// When created: the panel hidden and the running ad service found.
template <class Panel>
void SetUpNativePanel(Panel& p) {
    if (engine::SceneObject* panel = p.adNativePanel.Get()) panel->SetActive(false);
    p.adsManager = AdsManager::instance();
}

// Every frame: an ad that has come since the last one is laid out, once.
template <class Panel>
void LayOutArrivedAd(Panel& p) {
    if (!p.nativeAd || !p.nativeAdLoaded) return;
    p.nativeAdLoaded = false;
    LayOutNativeAd(*p.nativeAd, WidgetsOf(p));
}
