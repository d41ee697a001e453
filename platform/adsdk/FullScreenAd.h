#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/adsdk/HouseCreative.h"

namespace platform::ads {

// A loaded full-screen ad of one kind: shown once, then spent. Its events (opened, closed,
// failed, and the reward of a rewarded kind) arrive on the main thread, the reward at most
// once and only for a video watched to its end.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdKind kind, std::string unitId, ResponseInfo info, HouseCreative creative);
    static std::shared_ptr<FullScreenAd> FromPhone(AdKind kind, std::string unitId, int handle, std::string response);
    ~FullScreenAd();

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    const ResponseInfo& GetResponseInfo() const { return info_; }
    const HouseCreative& Creative() const { return creative_; }

    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    void Show();
    // The rewarded kinds: `onReward` runs once the video has been watched to its end.
    void Show(std::function<void(const Reward&)> onReward);
    // Takes the ad off the screen if it is up (no further events) and spends it.
    void Destroy();
    bool IsShowing() const { return state_ == State::Showing; }
    // The screen drawn for this ad while it shows, or none.
    engine::SceneObject* Screen() const { return screen_.Get(); }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // Told by the ad's screen: the video ran to its end / the player closed the screen.
    void VideoCompleted();
    void ScreenClosed();

private:
    enum class State { Loaded, Showing, Spent };
    void Open();
    void ShowOnPhone();
    // Reports `error` as the ad's failure to open; an ad that is not up on screen is spent.
    void FailToShow(AdError error);
    // Takes the ad's screen down (its going lets the game run again).
    void TakeDownScreen();
    // Runs `event` at the next frame unless the ad was destroyed meanwhile.
    void Deliver(std::function<void(FullScreenAd&)> event);

    AdKind kind_;
    std::string unitId_;
    ResponseInfo info_;
    HouseCreative creative_;
    State state_ = State::Loaded;
    std::function<void(const Reward&)> onReward_;
    bool rewarded_ = false;
    engine::Ref<engine::SceneObject> screen_;
    std::optional<int> phoneHandle_;
};

} // namespace platform::ads
