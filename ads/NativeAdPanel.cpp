#include "ads/NativeAdPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/adsdk/NativeAd.h"

namespace {
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& widget) {
    T* w = widget.Get();
    return w ? w->Owner() : nullptr;
}
} // namespace

void LayOutNativeAd(platform::ads::NativeAd& ad, const NativeAdWidgets& w) {
    if (auto* icon = w.icon.Get()) icon->texture = ad.GetIconTexture();
    if (auto* choices = w.adChoices.Get()) choices->texture = ad.GetAdChoicesLogoTexture();
    if (auto* headline = w.headline.Get()) headline->text = ad.GetHeadlineText();
    if (auto* advertiser = w.advertiser.Get()) advertiser->text = ad.GetAdvertiserText();
    if (auto* cta = w.callToAction.Get()) cta->text = ad.GetCallToActionText();
    const bool icon = ad.RegisterIconImageGameObject(ObjectOf(w.icon));
    const bool choices = ad.RegisterAdChoicesLogoGameObject(ObjectOf(w.adChoices));
    const bool headline = ad.RegisterHeadlineTextGameObject(ObjectOf(w.headline));
    const bool cta = ad.RegisterCallToActionGameObject(ObjectOf(w.callToAction));
    const bool advertiser = ad.RegisterAdvertiserTextGameObject(ObjectOf(w.advertiser));
    if (!icon) engine::Log::Info("icon not reg");
    if (!choices) engine::Log::Info("adcgoice not reg");
    if (!headline) engine::Log::Info("headline not reg");
    if (!cta) engine::Log::Info("call to action not reg");
    if (!advertiser) engine::Log::Info("advertiser not reg");
    if (auto* panel = w.panel.Get()) panel->SetActive(true);
}
