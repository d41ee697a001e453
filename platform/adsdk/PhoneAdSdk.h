#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/adsdk/AdTypes.h"

namespace platform::ads {

// Where a phone's own ad SDK plugs in. On Android a JNI bridge implements this class and the
// game hands it to AdNetwork::UsePhoneSdk at start-up; the network then sends its initialise,
// full-screen loads and shows there instead of serving the game's own creatives. The SDK calls
// back on threads of its own: a bridge passes every callback through AdNetwork::Post, so the
// game still sees each event on its main thread. No SDK is linked into the desktop game.
class PhoneAdSdk {
public:
    virtual ~PhoneAdSdk() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    // `done` gets the SDK's handle of a loaded ad and its response text, or the error.
    virtual void Load(AdKind kind, const std::string& unitId, const AdRequest& request,
                      std::function<void(std::optional<int> handle, std::string response,
                                         std::optional<AdError> error)> done) = 0;
    // Shows a loaded ad. `opened`, `closed` and `failed` report its full-screen content;
    // `rewarded` runs once when a rewarded kind has been watched to the end.
    struct ShowEvents {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(AdError)> failed;
        std::function<void()> rewarded;
    };
    virtual void Show(int handle, ShowEvents events) = 0;
    virtual void Destroy(int handle) = 0;
};

} // namespace platform::ads
