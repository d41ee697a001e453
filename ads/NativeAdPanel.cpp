/*
 * Lays a native ad out in the panel's widgets. A request's callback only stores the ad and raises
 * nativeAdLoaded; OnFrame picks both up on a later frame and calls LayOutAd. SetUpPanel has to run
 * first, since it hides the panel and finds the manager that the derived panels ask.
 */
#include "ads/NativeAdPanel.h"

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/adsdk/NativeAd.h"

namespace {
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& widget) {
    // A missing widget gives null, which is passed on to the ad's register call.
    T* w = widget.Get();
    return w ? w->Owner() : nullptr;
}
} // namespace

void NativeAdPanel::SetUpPanel() {
    if (engine::SceneObject* panel = adNativePanel.Get()) panel->SetActive(false);
    adsManager = AdsManager::instance();
}

void NativeAdPanel::OnFrame() {
    if (!nativeAd || !nativeAdLoaded) return;
    // Lowered before the layout, so one answer is laid out once and not on every frame.
    nativeAdLoaded = false;
    LayOutAd(*nativeAd);
}

void NativeAdPanel::LayOutAd(platform::ads::NativeAd& ad) {
    if (auto* icon = adIcon.Get()) icon->texture = ad.GetIconTexture();
    if (auto* choices = adChoices.Get()) choices->texture = ad.GetAdChoicesLogoTexture();
    if (auto* headline = adHeadline.Get()) headline->text = ad.GetHeadlineText();
    if (auto* advertiser = adAdvertiser.Get()) advertiser->text = ad.GetAdvertiserText();
    if (auto* cta = adCallToAction.Get()) cta->text = ad.GetCallToActionText();
    const bool icon = ad.RegisterIconImageGameObject(ObjectOf(adIcon));
    const bool choices = ad.RegisterAdChoicesLogoGameObject(ObjectOf(adChoices));
    const bool headline = ad.RegisterHeadlineTextGameObject(ObjectOf(adHeadline));
    const bool cta = ad.RegisterCallToActionGameObject(ObjectOf(adCallToAction));
    const bool advertiser = ad.RegisterAdvertiserTextGameObject(ObjectOf(adAdvertiser));
    if (!icon) engine::Log::Info("icon not reg");
    if (!choices) engine::Log::Info("adcgoice not reg");
    if (!headline) engine::Log::Info("headline not reg");
    if (!cta) engine::Log::Info("call to action not reg");
    if (!advertiser) engine::Log::Info("advertiser not reg");
    // Shown last, when the widgets are filled. A failed registration is only logged and does not
    // keep the panel hidden.
    if (auto* panel = adNativePanel.Get()) panel->SetActive(true);
}
