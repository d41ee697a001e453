#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace platform::ads {

class NativeAd;

// Put on a widget registered with a native ad: the first frame it is on screen counts the
// ad's impression, and a tap on it counts a click.
class NativeAdWidget : public engine::Behaviour {
public:
    void Watch(std::weak_ptr<NativeAd> ad, std::string asset);
    void OnFrame() override;
    void OnPointerDown(const engine::PointerEvent& event) override;

private:
    std::weak_ptr<NativeAd> ad_;
    std::string asset_;
    bool seen_ = false;
};

} // namespace platform::ads
