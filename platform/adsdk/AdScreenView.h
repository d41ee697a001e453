#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/adsdk/AdNetworkSettings.h"

namespace platform::ads {

class FullScreenAd;

// Escape on a keyboard, or the back key of an Android phone, went down this frame.
bool BackKeyDown();

// The screen of a full-screen house ad, on the prefabs "AdPromotion" and "AdRewardedVideo".
// A promotion's close button appears once its countdown has run out; a rewarded video runs its
// progress bar and grants the reward at the end, and its skip button closes it before then for
// nothing. Both count real time, so a paused game does not hold them.
class AdScreenView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> accent;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Text> callToAction;
    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<engine::Text> countdown;    // seconds left before the screen may be closed
    engine::Ref<engine::Slider> progress;   // the video's progress (rewarded only)
    engine::Ref<engine::SceneObject> skipButton;
    bool rewardedVideo = false;

    // Fills the screen from the ad's creative and starts its clock.
    void Present(std::weak_ptr<FullScreenAd> ad, const AdNetworkSettings& settings);
    void Close();
    void Skip();
    bool MayClose() const { return finished_; }

    // Lets the game run again as the screen comes down, before the ad's closing events.
    void ReleaseCover();
    void OnFrame() override;
    void OnDestroyed() override { ReleaseCover(); }

private:
    void Refresh();

    std::weak_ptr<FullScreenAd> ad_;
    double lengthSeconds_ = 0;
    double elapsedSeconds_ = 0;
    bool finished_ = false;
    bool covering_ = false; // the game stands still while the screen is up
};

} // namespace platform::ads
