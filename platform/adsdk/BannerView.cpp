/*
 * Loads a banner after the network's simulated delay and shows it as a strip built from a prefab.
 * The delayed answer holds the banner weakly, so a banner that was released or destroyed meanwhile
 * gets no strip and no callback. One strip is kept per banner, and a further load refreshes it.
 */
#include "platform/adsdk/BannerView.h"

#include "engine/core/World.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/adsdk/AdNetwork.h"

namespace platform::ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

// The world may already be gone when the last owner lets go, so it is checked before the strip is
// destroyed.
BannerView::~BannerView() {
    if (strip_ && engine::World::Exists()) engine::World::Current().Destroy(strip_.Get());
}

// The banner must be owned by a shared_ptr: otherwise weak_from_this is empty and the answer is
// dropped. With the network off the delay is 0, so the answer does not wait out the latency.
void BannerView::LoadAd(AdRequest request) {
    AdNetwork& network = AdNetwork::Instance();
    network.Send("banner", unitId_, request);
    std::weak_ptr<BannerView> weak = weak_from_this();
    network.After(network.settings.enabled ? network.settings.loadLatencySeconds : 0, [weak] {
        auto banner = weak.lock();
        // The banner object can outlive its Destroy call, so the flag is tested as well as the
        // pointer.
        if (!banner || banner->destroyed_) return;
        AdNetwork& network = AdNetwork::Instance();
        if (auto error = network.FillError()) {
            if (banner->OnBannerAdLoadFailed) banner->OnBannerAdLoadFailed(*error);
            return;
        }
        engine::World& world = engine::World::Current();
        // A strip from an earlier load is reused, so repeated loads do not stack banners on the
        // screen.
        engine::SceneObject* strip = banner->strip_.Get();
        if (!strip) strip = world.Resources().Instantiate("AdBanner");
        if (!strip) {
            if (banner->OnBannerAdLoadFailed) banner->OnBannerAdLoadFailed({AdError::Internal, "no banner strip"});
            return;
        }
        world.MarkPersistent(strip);
        banner->strip_ = strip;
        // The strip's first child is the banner itself, placed by the banner's size and position.
        if (!strip->Children().empty()) {
            engine::SceneObject* bar = strip->Children().front().get();
            if (auto* rect = bar->GetComponent<engine::RectTransform>()) {
                // Anchor and pivot share the same point, top centre or bottom centre, so a zero
                // offset puts the bar flush with that edge.
                const float y = banner->position_ == AdPosition::Top ? 1.0f : 0.0f;
                rect->anchorMin = rect->anchorMax = {0.5f, y};
                rect->pivot = {0.5f, y};
                // The standard 320 by 50 banner becomes 800 by 70 here.
                rect->sizeDelta = {float(banner->size_.width) * 2.5f, float(banner->size_.height) * 1.4f};
                rect->anchoredPosition = {0, 0};
            }
            const HouseCreative& creative = network.NextCreative(AdNetwork::Placement::Banner);
            if (auto* text = bar->GetComponentInChildren<engine::Text>()) text->text = creative.headline;
        }
        if (banner->OnBannerAdLoaded) banner->OnBannerAdLoaded();
    });
}

// Setting destroyed_ also cancels loads still waiting for their answer, and it is not cleared
// again: a later LoadAd on this object reports nothing.
void BannerView::Destroy() {
    destroyed_ = true;
    if (strip_) engine::World::Current().Destroy(strip_.Get());
    strip_.Reset();
}

} // namespace platform::ads
