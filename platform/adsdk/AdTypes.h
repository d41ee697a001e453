#pragma once
#include <string>

namespace platform::ads {

// The full-screen kinds the network serves.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdKindName(AdKind kind);

// Why a load or a show did not happen, as the network reports it.
struct AdError {
    enum Code { Internal = 0, InvalidRequest = 1, Network = 2, NoFill = 3, ShowFailed = 4 };
    int code = Internal;
    std::string message;
    std::string ToString() const { return "Code " + std::to_string(code) + ": " + message; }
};

// A request's options. `nonPersonalized` asks for ads chosen without the player's profile; the
// network sets it itself for every request while the player has not granted consent.
struct AdRequest {
    bool nonPersonalized = false;
};

// Which creative answered a request, for the log.
struct ResponseInfo {
    std::string responseId;
    std::string creative;
    bool nonPersonalized = false;
    std::string ToString() const {
        return "{id: " + responseId + ", creative: " + creative +
               (nonPersonalized ? ", non-personalised}" : ", personalised}");
    }
};

// What a completed rewarded ad grants.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

enum class AdPosition { Top, Bottom };
struct AdSize {
    int width = 320, height = 50; // the standard phone banner, in canvas units at 720p
    static AdSize Banner() { return {}; }
};

} // namespace platform::ads
