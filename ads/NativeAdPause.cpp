/*
 * Requests a native ad when the pause panel first runs and leaves the layout to the base class's
 * OnFrame. Hiding is final: HideNativeAd destroys the component, and an answer that comes later
 * finds no panel through its Ref.
 */
#include "ads/NativeAdPause.h"

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/NativeAd.h"

NativeAdPause* NativeAdPause::instance() { return engine::CurrentWorldInstance<NativeAdPause>(); }

void NativeAdPause::OnCreated() {
    engine::WorldInstance<NativeAdPause>() = this;
    SetUpPanel();
}

void NativeAdPause::OnDestroyed() { engine::ForgetWorldInstance(this); }

void NativeAdPause::OnFirstFrame() {
    AdsManager* manager = adsManager.Get();
    if (!manager) return;
    nativeAd = manager->nativeAd;
    engine::Ref<NativeAdPause> self = this;
    manager->RequestNativeAd([self](std::shared_ptr<platform::ads::NativeAd> ad) {
        if (NativeAdPause* panel = self.Get()) {
            panel->nativeAd = ad;
            panel->nativeAdLoaded = true;
        }
    });
}

void NativeAdPause::HideNativeAd() {
    nativeAdLoaded = false;
    if (auto* panel = adNativePanel.Get()) panel->SetActive(false);
    // Unregistered before it is destroyed, so a further ResetNativeAd does not reach a panel on
    // its way out. Only this component is destroyed, not its owner.
    engine::ForgetWorldInstance(this);
    engine::World::Current().Destroy(this);
}

REFLECT_TYPE(NativeAdPause) {
    ReflectNativeAdPanelFields(t);
    METHOD(HideNativeAd);
}
