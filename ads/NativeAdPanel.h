#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace platform::ads {
class NativeAd;
}
class AdsManager;

// What the two native ad panels (the loading screen's and the pause menu's) share: the widgets
// an ad is laid out in, the ad they show, and the laying out itself.
class NativeAdPanel : public engine::Behaviour {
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

    // Every frame: an ad that has come since the last one is laid out, once.
    void OnFrame() override;

protected:
    // When created: the panel hidden and the running ad service found.
    void SetUpPanel();
    // Puts the ad's assets into the widgets, registers each widget with the ad (logging the
    // ones that failed) and shows the panel.
    void LayOutAd(platform::ads::NativeAd& ad);
};

// The panels' shared fields, for each panel's own reflection.
template <class Builder>
void ReflectNativeAdPanelFields(Builder& t) {
    FIELD(adNativePanel);
    FIELD(adIcon);
    FIELD(adChoices);
    FIELD(adHeadline);
    FIELD(adCallToAction);
    FIELD(adAdvertiser);
    FIELD(nativeAdLoaded);
}
