#pragma once
#include <memory>

#include "ads/NativeAdPanel.h"
#include "engine/core/Behaviour.h"

namespace platform::ads {
class NativeAd;
}
class AdsManager;

// The native ad panel of the pause menu; once a full-screen ad has hidden it, it is gone until
// the menu is built anew.
class NativeAdPause : public engine::Behaviour {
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

    static NativeAdPause* instance();

    void HideNativeAd();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
};
