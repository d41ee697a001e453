#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Image2D.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/adsdk/HouseCreative.h"

namespace platform::ads {

// A native ad: its assets, which the game lays out in a panel of its own, and the registration
// of the widgets that show them, through which the network counts impressions and taps.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    explicit NativeAd(HouseCreative creative, ResponseInfo info);

    engine::ImageRef GetIconTexture() const { return icon_; }
    engine::ImageRef GetAdChoicesLogoTexture() const { return adChoices_; }
    const std::string& GetHeadlineText() const { return creative_.headline; }
    const std::string& GetAdvertiserText() const { return creative_.advertiser; }
    const std::string& GetCallToActionText() const { return creative_.callToAction; }
    const ResponseInfo& GetResponseInfo() const { return info_; }

    // Each asks the network to watch the widget: false when there is no widget, or it shows
    // nothing the player could see or tap (no UI rectangle).
    bool RegisterIconImageGameObject(engine::SceneObject* widget) { return Register(widget, "icon"); }
    bool RegisterAdChoicesLogoGameObject(engine::SceneObject* widget) { return Register(widget, "adchoices"); }
    bool RegisterHeadlineTextGameObject(engine::SceneObject* widget) { return Register(widget, "headline"); }
    bool RegisterCallToActionGameObject(engine::SceneObject* widget) { return Register(widget, "cta"); }
    bool RegisterAdvertiserTextGameObject(engine::SceneObject* widget) { return Register(widget, "advertiser"); }

    int Impressions() const { return impressions_; }
    int Clicks() const { return clicks_; }
    // Told by a registered widget.
    void RecordImpression();
    void RecordClick(const std::string& asset);

private:
    bool Register(engine::SceneObject* widget, const char* asset);

    HouseCreative creative_;
    ResponseInfo info_;
    engine::ImageRef icon_;
    engine::ImageRef adChoices_;
    int impressions_ = 0;
    int clicks_ = 0;
};

// Loads native ads for one unit; each load ends in one of its two events.
class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
public:
    explicit NativeAdLoader(std::string unitId) : unitId_(std::move(unitId)) {}
    void LoadAd(AdRequest request);

    std::function<void(std::shared_ptr<NativeAd>)> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;

private:
    std::string unitId_;
};

} // namespace platform::ads
