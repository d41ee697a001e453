/*
 * Carries a loaded ad through a single showing, from Loaded through Showing to Spent, either on a
 * house screen or through the phone's SDK. Both routes report to VideoCompleted and ScreenClosed,
 * which act only while the state is Showing, so repeated or late reports do nothing. Game
 * callbacks are posted to the network's queue with a weak pointer to the ad, so the ad must be
 * owned by a shared_ptr and kept until its events have arrived.
 */
#include "platform/adsdk/FullScreenAd.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdScreenView.h"
#include "platform/adsdk/PhoneAdSdk.h"

namespace platform::ads {

namespace {
// Decides three things together: which prefab opens, whether the reward callback is kept, and
// whether VideoCompleted may pay.
bool IsRewardedKind(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
} // namespace

FullScreenAd::FullScreenAd(AdKind kind, std::string unitId, ResponseInfo info, HouseCreative creative)
    : kind_(kind), unitId_(std::move(unitId)), info_(std::move(info)), creative_(std::move(creative)) {}

// The creative stays empty because the phone's SDK draws the ad itself; the handle is what later
// sends Show to that SDK.
std::shared_ptr<FullScreenAd> FullScreenAd::FromPhone(AdKind kind, std::string unitId, int handle, std::string response) {
    auto ad = std::make_shared<FullScreenAd>(kind, std::move(unitId), ResponseInfo{response, "", false}, HouseCreative{});
    ad->phoneHandle_ = handle;
    return ad;
}

FullScreenAd::~FullScreenAd() {
    if (engine::World::Exists()) TakeDownScreen();
}

// The cover is released by hand first, so the game is running again before a closing event is
// delivered. The call from the view's OnDestroyed then finds nothing to release.
void FullScreenAd::TakeDownScreen() {
    if (engine::SceneObject* screen = screen_.Get()) {
        if (auto* view = screen->GetComponent<AdScreenView>()) view->ReleaseCover();
        engine::World::Current().Destroy(screen);
    }
    screen_.Reset();
}

bool FullScreenAd::CanShowAd() const { return state_ == State::Loaded; }

void FullScreenAd::Show() { Show(nullptr); }

void FullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    if (state_ != State::Loaded) {
        FailToShow({AdError::ShowFailed, "The ad has already been shown."});
        return;
    }
    // Set before the attempt: FailToShow turns Showing without a screen into Spent, so a failed
    // attempt uses the ad up.
    state_ = State::Showing;
    // For an interstitial or app-open ad the reward callback is dropped here.
    onReward_ = IsRewardedKind(kind_) ? std::move(onReward) : nullptr;
    AdNetwork& network = AdNetwork::Instance();
    if (network.settings.failShows) {
        FailToShow({AdError::ShowFailed, "The ad could not be shown."});
        return;
    }
    if (phoneHandle_ && network.Phone()) ShowOnPhone();
    else Open();
}

// The phone's SDK draws the ad; what it reports from its threads is passed to the main thread.
void FullScreenAd::ShowOnPhone() {
    AdNetwork& network = AdNetwork::Instance();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // Wraps an event in two steps: the outer function may run on an SDK thread and only posts, and
    // the inner one locks the ad on the main thread. The ad's state is therefore not touched from
    // the SDK's threads.
    auto on = [weak, &network](std::function<void(FullScreenAd&)> event) {
        return [weak, &network, event] {
            network.Post([weak, event] {
                if (auto ad = weak.lock()) event(*ad);
            });
        };
    };
    PhoneAdSdk::ShowEvents events;
    events.opened = on([](FullScreenAd& ad) {
        if (ad.OnAdFullScreenContentOpened) ad.OnAdFullScreenContentOpened();
    });
    events.closed = on([](FullScreenAd& ad) { ad.ScreenClosed(); });
    events.rewarded = on([](FullScreenAd& ad) { ad.VideoCompleted(); });
    // Written out because it carries an error, which the wrapper has no place for. It is already
    // on the main thread when it runs, so it calls the game directly instead of posting again.
    events.failed = [weak, &network](AdError error) {
        network.Post([weak, error] {
            auto ad = weak.lock();
            if (!ad) return;
            ad->state_ = State::Spent;
            if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
        });
    };
    network.Phone()->Show(*phoneHandle_, std::move(events));
}


void FullScreenAd::Open() {
    engine::World& world = engine::World::Current();
    const char* prefab = IsRewardedKind(kind_) ? "AdRewardedVideo" : "AdPromotion";
    engine::SceneObject* screen = world.Resources().Instantiate(prefab);
    AdScreenView* view = screen ? screen->GetComponent<AdScreenView>() : nullptr;
    if (!view) {
        // A prefab that loads but lacks the view is destroyed, or it would stay on screen with
        // nothing to close it.
        if (screen) world.Destroy(screen);
        FailToShow({AdError::Internal, std::string("no ad screen \"") + prefab + "\""});
        return;
    }
    // Up over whatever scene comes next, until the player closes it.
    world.MarkPersistent(screen);
    screen_ = screen;
    // The view goes by the prefab's own rewardedVideo flag, not by kind_. The AdRewardedVideo
    // prefab must have it set, or VideoCompleted is not called and no reward is paid.
    view->Present(weak_from_this(), AdNetwork::Instance().settings);
    Deliver([](FullScreenAd& ad) {
        if (ad.OnAdFullScreenContentOpened) ad.OnAdFullScreenContentOpened();
    });
}

// Clearing the callback and marking the ad Spent means a closed or rewarded report still on its
// way from the phone has no effect.
void FullScreenAd::Destroy() {
    TakeDownScreen();
    state_ = State::Spent;
    onReward_ = nullptr;
    if (phoneHandle_ && AdNetwork::Instance().Phone()) AdNetwork::Instance().Phone()->Destroy(*phoneHandle_);
    phoneHandle_.reset();
}

void FullScreenAd::VideoCompleted() {
    if (state_ != State::Showing || rewarded_ || !IsRewardedKind(kind_)) return;
    // Blocks a second payment if completion is reported twice in one showing.
    rewarded_ = true;
    // Earned now: the payment goes out even if the screen is closed before it is delivered.
    if (auto pay = std::move(onReward_)) Deliver([pay](FullScreenAd&) { pay(Reward{}); });
    // The queued payment holds its own copy of the callback, so clearing this member does not
    // cancel it.
    onReward_ = nullptr;
}

void FullScreenAd::ScreenClosed() {
    if (state_ != State::Showing) return;
    // Spent is set before the screen comes down, so another close request cannot deliver the
    // closing event twice.
    state_ = State::Spent;
    TakeDownScreen();
    onReward_ = nullptr; // a reward not yet earned never comes now
    Deliver([](FullScreenAd& ad) {
        if (ad.OnAdFullScreenContentClosed) ad.OnAdFullScreenContentClosed();
    });
}

void FullScreenAd::FailToShow(AdError error) {
    // A second show of an ad on screen leaves that one be.
    if (state_ != State::Showing || !screen_) state_ = State::Spent;
    Deliver([error](FullScreenAd& ad) {
        if (ad.OnAdFullScreenContentFailed) ad.OnAdFullScreenContentFailed(error);
    });
}

// The weak pointer is locked when the event runs, not when it is queued: if the ad's last owner
// has let go by then, the event is dropped, a queued reward included.
void FullScreenAd::Deliver(std::function<void(FullScreenAd&)> event) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdNetwork::Instance().Post([weak, event] {
        if (auto ad = weak.lock()) event(*ad);
    });
}

} // namespace platform::ads
