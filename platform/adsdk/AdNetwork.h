#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/adsdk/AdNetworkSettings.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/adsdk/HouseCreative.h"
#include "platform/adsdk/MainThreadQueue.h"
#include "platform/adsdk/PhoneAdSdk.h"

namespace platform::ads {

class FullScreenAd;


// The game's ad network: it answers requests for every ad format with the game's own
// creatives (content/ads/HouseAds.json, drawn by the prefabs "AdPromotion", "AdRewardedVideo",
// "AdBanner" and the game's native panels), after the configured latency, or with the
// configured failure. Every completion and every event is delivered at the input turn of a
// frame, on the main thread. A phone build hands its real SDK in through PhoneAdSdk.h.
class AdNetwork : public engine::WorldService {
public:
    static AdNetwork& Instance();

    AdNetworkSettings settings;

    // Initialises the network; `done` follows on the main thread.
    void Initialize(std::function<void()> done);
    bool Initialized() const { return initialized_; }

    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
    // Loads one full-screen ad of `kind`; `done` gets the ad or the error, never both.
    void LoadFullScreen(AdKind kind, const std::string& unitId, AdRequest request, LoadCallback done);

    // The request as it is sent: non-personalised while the player has not granted consent.
    // Each one is logged and kept (SentRequests) so what was asked for can be checked.
    struct SentRequest {
        std::string format;
        std::string unitId;
        bool nonPersonalized = false;
    };
    AdRequest Send(const std::string& format, const std::string& unitId, AdRequest request);
    const std::vector<SentRequest>& SentRequests() const { return sent_; }

    // How a request is answered: with an error (off, no fill, failing network), or none.
    std::optional<AdError> FillError() const;
    // The next creative of a placement, in turn.
    enum class Placement { Promotion, Video, Native, Banner };
    const HouseCreative& NextCreative(Placement placement);

    // Runs `work` on the main thread after `seconds` of real time (0: at the next frame).
    void After(double seconds, std::function<void()> work);
    // Runs `work` on the main thread at the next frame; any thread may post.
    void Post(std::function<void()> work) { mainThread_.Post(std::move(work)); }

    // A phone SDK in place of the game's own creatives (see PhoneAdSdk.h); none on desktop.
    void UsePhoneSdk(std::unique_ptr<PhoneAdSdk> sdk);
    PhoneAdSdk* Phone() { return phone_.get(); }

    // A full-screen ad or the consent form goes up over the game / comes down. The game stands
    // still and silent beneath (scaled time stops, the sound is held), as a phone's app does
    // while an ad's screen covers it, and goes on as it was once the last of them has gone.
    void CoverGame();
    void UncoverGame();
    // Covered now or at any moment of this frame: a key the player pressed this frame was meant
    // for the ad's screen, not for the game behind it.
    bool GameCoveredThisFrame() const;

    void OnInput() override;
    ~AdNetwork() override;

private:
    const HouseCatalogue& Catalogue();

    MainThreadQueue mainThread_;
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    std::vector<Timer> timers_;
    uint64_t nextTimer_ = 0;
    bool initialized_ = false;
    std::optional<HouseCatalogue> catalogue_;
    size_t turn_[4] = {0, 0, 0, 0};
    std::vector<SentRequest> sent_;
    int responses_ = 0;
    int covers_ = 0;
    float uncoveredTimeScale_ = 1;
    bool uncoveredAudioPaused_ = false;
    uint64_t uncoveredFrame_ = 0;
    std::unique_ptr<PhoneAdSdk> phone_;
};

} // namespace platform::ads
