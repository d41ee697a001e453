#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "platform/adsdk/AdTypes.h"

namespace platform::ads {

// A banner strip at the top or bottom of the screen (the prefab "AdBanner"), up from its load
// until it is destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();

    void LoadAd(AdRequest request);
    void Destroy();
    bool IsShowing() const { return strip_.Get() != nullptr; }
    engine::SceneObject* Strip() const { return strip_.Get(); }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool destroyed_ = false;
    engine::Ref<engine::SceneObject> strip_;
};

} // namespace platform::ads
