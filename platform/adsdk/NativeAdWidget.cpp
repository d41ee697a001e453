/*
 * Reports a widget's first frame and its taps to the ad it watches; once that ad is gone, both do
 * nothing.
 */
#include "platform/adsdk/NativeAdWidget.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/NativeAd.h"

namespace platform::ads {

void NativeAdWidget::Watch(std::weak_ptr<NativeAd> ad, std::string asset) {
    ad_ = std::move(ad);
    asset_ = std::move(asset);
    // A newly watched ad gets its own first-frame report.
    seen_ = false;
}

void NativeAdWidget::OnFrame() {
    if (seen_) return;
    if (auto ad = ad_.lock()) {
        seen_ = true;
        ad->RecordImpression();
    }
}

void NativeAdWidget::OnPointerDown(const engine::PointerEvent&) {
    if (auto ad = ad_.lock()) ad->RecordClick(asset_);
}

REFLECT_TYPE(NativeAdWidget) {}

} // namespace platform::ads
