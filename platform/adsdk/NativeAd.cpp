/*
 * Builds native ads from house creatives and counts what the player does with them. A load goes
 * through AdNetwork and comes back later with an error or a new ad, whose icon and ad-choices mark
 * are drawn pixel by pixel in its constructor. Registering a widget attaches a watcher that holds
 * the ad weakly and reports impressions and clicks back to it.
 */
#include "platform/adsdk/NativeAd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/NativeAdWidget.h"

namespace platform::ads {

namespace {
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The app icon: a rounded tile in the creative's colour with a bright road stripe across it.
engine::ImageRef MakeIcon(const engine::Color& color, const engine::Color& accent) {
    constexpr int kSide = 96;
    auto image = std::make_shared<engine::Image2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distances beyond a central square reaching 30 pixels each way; the corners are arcs
            // of radius 17.5. Pixel (0, 47) gives 17.5 and 0, just inside; the corner (0, 0) gives
            // 17.5 and 17.5, outside and so transparent.
            const float cx = std::max(0.0f, std::abs(x - 47.5f) - 30), cy = std::max(0.0f, std::abs(y - 47.5f) - 30);
            const bool inside = cx * cx + cy * cy <= 17.5f * 17.5f;
            const bool stripe = std::abs((x - y) * 0.7071f) < 9 + 2 * std::sin(x * 0.2f);
            const engine::Color c = stripe ? accent : color;
            uint8_t* p = image->Pixel(x, y);
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = inside ? 255 : 0;
        }
    return image;
}

// The ad-choices mark: a small blue triangle with a white dot.
engine::ImageRef MakeAdChoices() {
    constexpr int kSide = 32;
    auto image = std::make_shared<engine::Image2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = image->Pixel(x, y);
            // The triangle points right: at x = 4 it spans 30 rows (1 to 30), at x = 31 only rows
            // 15 and 16.
            const bool inside = x >= 4 && std::abs(y - 15.5f) <= (kSide - x) * 0.55f;
            const bool dot = (x - 12) * (x - 12) + (y - 15.5f) * (y - 15.5f) < 12;
            p[0] = dot ? 255 : 0x2A, p[1] = dot ? 255 : 0x8C, p[2] = dot ? 255 : 0xD8, p[3] = inside ? 255 : 0;
        }
    return image;
}
} // namespace

NativeAd::NativeAd(HouseCreative creative, ResponseInfo info)
    : creative_(std::move(creative)), info_(std::move(info)), icon_(MakeIcon(creative_.color, creative_.accent)),
      adChoices_(MakeAdChoices()) {}

bool NativeAd::Register(engine::SceneObject* widget, const char* asset) {
    if (!widget || !widget->GetComponent<engine::RectTransform>()) return false;
    auto* watcher = widget->GetComponent<NativeAdWidget>();
    // An existing watcher is reused, so registering a widget again replaces its ad and asset
    // rather than adding a second component that would count taps twice.
    if (!watcher) watcher = widget->AddComponent<NativeAdWidget>();
    // The ad is owned by whoever loaded it; the widget only watches it.
    watcher->Watch(weak_from_this(), asset);
    return true;
}

// The first of its widgets on screen counts the ad's one impression.
void NativeAd::RecordImpression() {
    if (impressions_ > 0) return;
    impressions_ = 1;
    engine::Log::Info("Native ad impression: " + creative_.id);
}

void NativeAd::RecordClick(const std::string& asset) {
    ++clicks_;
    engine::Log::Info("Native ad clicked: " + creative_.id + " (" + asset + ")");
}

void NativeAdLoader::LoadAd(AdRequest request) {
    AdNetwork& network = AdNetwork::Instance();
    request = network.Send("native", unitId_, request);
    // Held weakly, so a waiting request does not keep the loader alive; if it is released first,
    // neither event fires.
    std::weak_ptr<NativeAdLoader> weak = weak_from_this();
    network.After(network.settings.enabled ? network.settings.loadLatencySeconds : 0, [weak, request] {
        auto loader = weak.lock();
        if (!loader) return;
        AdNetwork& network = AdNetwork::Instance();
        if (auto error = network.FillError()) {
            if (loader->OnAdFailedToLoad) loader->OnAdFailedToLoad(*error);
            return;
        }
        const HouseCreative& creative = network.NextCreative(AdNetwork::Placement::Native);
        auto ad = std::make_shared<NativeAd>(creative, ResponseInfo{"house-native", creative.id, request.nonPersonalized});
        // The loader keeps no reference: unless the handler stores the ad, it is gone after this
        // call.
        if (loader->OnAdLoaded) loader->OnAdLoaded(ad);
    });
}

} // namespace platform::ads
