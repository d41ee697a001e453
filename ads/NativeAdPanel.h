#pragma once
#include "engine/core/Handle.h"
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
