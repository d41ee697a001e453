/*
 * Answers ad requests through a phone SDK when one is set, else from the house creatives, and
 * hands completions back through two queues: Post for the SDK's callbacks, After for work due at a
 * set time. OnInput empties both once a frame, posted work first. Send applies the player's
 * consent before a full-screen request takes either path. Covering the game is separate: a count
 * of covers freezes time and sound at the first and restores them at the last.
 */
#include "platform/adsdk/AdNetwork.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/adsdk/ConsentInformation.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/PhoneAdSdk.h"

namespace platform::ads {

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::RewardedInterstitial: return "rewarded interstitial";
    case AdKind::AppOpen: return "app open";
    }
    return "?";
}

AdNetwork& AdNetwork::Instance() { return engine::World::Current().Service<AdNetwork>(); }

AdNetwork::~AdNetwork() = default;

void AdNetwork::UsePhoneSdk(std::unique_ptr<PhoneAdSdk> sdk) { phone_ = std::move(sdk); }

void AdNetwork::Initialize(std::function<void()> done) {
    auto finish = [this, done] {
        initialized_ = true;
        if (done) done();
    };
    // Post moves `finish` to the main thread whichever thread the SDK calls back on. Without an
    // SDK, After(0) still waits for OnInput, so `done` does not run inside this call.
    if (phone_) phone_->Initialize([this, finish] { Post(finish); });
    else After(0, finish);
}

AdRequest AdNetwork::Send(const std::string& format, const std::string& unitId, AdRequest request) {
    // Consent can only tighten a request: one already marked non-personalised stays so when
    // personalised ads are allowed.
    if (!ConsentInformation::PersonalizedAdsAllowed()) request.nonPersonalized = true;
    sent_.push_back({format, unitId, request.nonPersonalized});
    engine::Log::Info("Ad request: " + format + " " + unitId +
                      (request.nonPersonalized ? " (non-personalised)" : " (personalised)"));
    return request;
}

std::optional<AdError> AdNetwork::FillError() const {
    // With several settings on, the first match wins: turned off, then failing loads, then no
    // fill.
    if (!settings.enabled) return AdError{AdError::InvalidRequest, "Ads are turned off."};
    if (settings.failLoads) return AdError{AdError::Network, "The network could not be reached."};
    if (settings.noFill) return AdError{AdError::NoFill, "No fill."};
    return std::nullopt;
}

const HouseCatalogue& AdNetwork::Catalogue() {
    if (!catalogue_) {
        catalogue_.emplace();
        const auto file = engine::World::Current().Resources().ContentDirectory() / "ads" / "HouseAds.json";
        std::string error;
        if (!HouseCatalogue::Load(file.string(), *catalogue_, error)) {
            engine::Log::Error("Ad network: " + error);
            HouseCreative fallback{"house", "Ramp City", "", "Ramp City", "Play"};
            // Each list needs at least one entry, or NextCreative would take a remainder by zero.
            // The catalogue counts as loaded from here on, so a failed file is not read again.
            catalogue_->promotions = catalogue_->videos = catalogue_->native = catalogue_->banners = {fallback};
        }
    }
    return *catalogue_;
}

const HouseCreative& AdNetwork::NextCreative(Placement placement) {
    const HouseCatalogue& c = Catalogue();
    const std::vector<HouseCreative>* list = &c.promotions;
    if (placement == Placement::Video) list = &c.videos;
    if (placement == Placement::Native) list = &c.native;
    if (placement == Placement::Banner) list = &c.banners;
    size_t& turn = turn_[int(placement)];
    // Each placement keeps its own count: with three creatives, turns 0, 1, 2, 3 give entries 0,
    // 1, 2, 0. turn_ is indexed by the enum's value, so a new placement needs a larger array.
    return (*list)[turn++ % list->size()];
}

void AdNetwork::LoadFullScreen(AdKind kind, const std::string& unitId, AdRequest request, LoadCallback done) {
    request = Send(AdKindName(kind), unitId, request);
    // With ads turned off, even a phone build takes the timer path below, where FillError supplies
    // the answer.
    if (phone_ && settings.enabled) {
        phone_->Load(kind, unitId, request,
                     [this, kind, unitId, done](std::optional<int> handle, std::string response, std::optional<AdError> error) {
                         // Captured by copy, because the work runs after the SDK's callback has
                         // returned.
                         Post([=] {
                             // An error outranks a handle, and a reply with neither counts as no
                             // fill, so `done` gets exactly one of the two.
                             if (error || !handle) done(nullptr, error ? error : AdError{AdError::NoFill, "No fill."});
                             else done(FullScreenAd::FromPhone(kind, unitId, *handle, response), std::nullopt);
                         });
                     });
        return;
    }
    const double latency = settings.enabled ? settings.loadLatencySeconds : 0;
    After(latency, [this, kind, unitId, request, done] {
        // The settings are read when the timer fires, so a change made during the latency still
        // decides the answer.
        if (auto error = FillError()) {
            done(nullptr, error);
            return;
        }
        const HouseCreative& creative =
            NextCreative(kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial ? Placement::Video
                                                                                          : Placement::Promotion);
        ResponseInfo info{"house-" + std::to_string(++responses_), creative.id, request.nonPersonalized};
        done(std::make_shared<FullScreenAd>(kind, unitId, info, creative), std::nullopt);
    });
}

void AdNetwork::CoverGame() {
    engine::Time& time = engine::World::Current().time();
    // Only the first cover saves the state; a second one would save the frozen time scale of 0 and
    // the held sound as the state to return to.
    if (covers_++ == 0) {
        uncoveredTimeScale_ = time.timeScale;
        uncoveredAudioPaused_ = engine::AudioListener::IsPaused();
    }
    time.timeScale = 0;
    engine::AudioListener::SetPause(true);
}

void AdNetwork::UncoverGame() {
    // An uncover without a cover is ignored. With two covers up, the first uncover only lowers the
    // count to 1 and the game stays frozen.
    if (covers_ == 0 || --covers_ > 0) return;
    engine::World::Current().time().timeScale = uncoveredTimeScale_;
    engine::AudioListener::SetPause(uncoveredAudioPaused_);
    uncoveredFrame_ = engine::World::Current().time().frameCount;
}

bool AdNetwork::GameCoveredThisFrame() const {
    // An uncoveredFrame_ of 0 stands for not uncovered yet.
    return covers_ > 0 || (uncoveredFrame_ != 0 && uncoveredFrame_ == engine::World::Current().time().frameCount);
}

void AdNetwork::After(double seconds, std::function<void()> work) {
    // Unscaled time keeps timers running while CoverGame holds the time scale at 0.
    const double now = engine::World::Current().time().unscaledTime;
    timers_.push_back({now + seconds, nextTimer_++, std::move(work)});
}

void AdNetwork::OnInput() {
    mainThread_.Drain();
    const double now = engine::World::Current().time().unscaledTime;
    // Due timers in the order they were set; one may set others, which wait for a later frame.
    std::vector<Timer> due;
    // The predicate picks timers not yet due, so those stay in front and the due ones form the
    // tail. The tail is moved out before any of it runs, as work that calls After would grow
    // timers_ during the loop.
    auto split = std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due > now; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    // Sorted by the order of setting, not by due time: if a 0.5 s timer is set before a 0.1 s one
    // and a long frame makes both due, the 0.5 s one runs first.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
    for (Timer& t : due) t.work();
}

} // namespace platform::ads
