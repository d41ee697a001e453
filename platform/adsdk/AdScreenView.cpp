/*
 * Runs the screen of a house ad: Present fills it and starts a clock, and OnFrame advances that
 * clock until the close button may appear or the video has paid. Closing and skipping are passed
 * to the FullScreenAd, which takes the screen down and reports the event. The view holds the ad
 * weakly and destroys its own object when the ad is gone. The covering_ flag pairs each CoverGame
 * with one UncoverGame.
 */
#include "platform/adsdk/AdScreenView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/FullScreenAd.h"

namespace platform::ads {

void AdScreenView::Present(std::weak_ptr<FullScreenAd> ad, const AdNetworkSettings& settings) {
    ad_ = ad;
    // The rewardedVideo flag picks the length: with the default settings a video runs 15 seconds
    // and a promotion counts down from 5.
    lengthSeconds_ = rewardedVideo ? settings.videoSeconds : settings.closeCountdownSeconds;
    elapsedSeconds_ = 0;
    finished_ = false;
    // A repeated Present must not cover the game twice, because ReleaseCover uncovers it once.
    if (!covering_) AdNetwork::Instance().CoverGame();
    covering_ = true;
    if (auto shown = ad.lock()) {
        const HouseCreative& c = shown->Creative();
        if (auto* t = headline.Get()) t->text = c.headline;
        if (auto* t = body.Get()) t->text = c.body;
        if (auto* t = callToAction.Get()) t->text = c.callToAction;
        if (auto* i = background.Get()) i->color = c.color;
        if (auto* i = accent.Get()) i->color = c.accent;
    }
    Refresh();
}

bool BackKeyDown() {
    const engine::Input& in = engine::World::Current().input();
    return in.GetKeyDown("escape") || in.GetKeyDown("ac back");
}

void AdScreenView::OnFrame() {
    // The phone's back key: closes a screen that may be closed, skips a video.
    if (BackKeyDown()) {
        // Close and Skip can lead to this screen's destruction, so the frame ends without touching
        // the clock or the widgets again.
        if (finished_) Close();
        else if (rewardedVideo) Skip();
        return;
    }
    if (finished_) return;
    elapsedSeconds_ += engine::World::Current().time().unscaledDeltaTime;
    // A length of 0 finishes on the first frame that reaches this test. The finished_ check above
    // keeps VideoCompleted from being called again on later frames.
    if (elapsedSeconds_ >= lengthSeconds_) {
        finished_ = true;
        if (rewardedVideo)
            if (auto ad = ad_.lock()) ad->VideoCompleted();
    }
    Refresh();
}

// Called both by the ad before it destroys the screen and by OnDestroyed; clearing the flag makes
// the second call do nothing.
void AdScreenView::ReleaseCover() {
    if (covering_) AdNetwork::Instance().UncoverGame();
    covering_ = false;
}

void AdScreenView::Refresh() {
    if (auto* button = closeButton.Get()) button->SetActive(finished_);
    if (auto* button = skipButton.Get()) button->SetActive(!finished_);
    if (auto* label = countdown.Get()) {
        // Rounding up keeps the label above zero until time is up: 5 seconds with 3.2 elapsed
        // leaves 1.8 and shows 2.
        const int left = int(std::ceil(std::max(0.0, lengthSeconds_ - elapsedSeconds_)));
        label->text = finished_ ? "" : std::to_string(left);
    }
    // Six seconds into a 15 second video gives 0.4. A zero length shows a full bar instead of
    // dividing by zero.
    if (auto* bar = progress.Get())
        bar->SetNormalizedValue(lengthSeconds_ > 0 ? float(std::min(1.0, elapsedSeconds_ / lengthSeconds_)) : 1.0f);
}

void AdScreenView::Close() {
    if (!finished_) return; // the button is not up yet
    if (auto ad = ad_.lock()) ad->ScreenClosed();
    else engine::World::Current().Destroy(Owner());
}

// Once the video has finished, leaving goes through Close instead; before that, ScreenClosed drops
// the unearned reward.
void AdScreenView::Skip() {
    if (finished_) return;
    if (auto ad = ad_.lock()) ad->ScreenClosed();
    else engine::World::Current().Destroy(Owner());
}

REFLECT_TYPE(AdScreenView) {
    FIELD(background);
    FIELD(accent);
    FIELD(headline);
    FIELD(body);
    FIELD(callToAction);
    FIELD(closeButton);
    FIELD(countdown);
    FIELD(progress);
    FIELD(skipButton);
    FIELD(rewardedVideo);
    METHOD(Close);
    METHOD(Skip);
}

} // namespace platform::ads
