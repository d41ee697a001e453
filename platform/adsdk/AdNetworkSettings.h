#pragma once
#include <string>

namespace platform::ads {

// How the game's own ad network behaves on this run. The defaults are a player's; tests and
// the `--ads` option change them to try slow, empty or failing networks, or to turn ads off.
struct AdNetworkSettings {
    bool enabled = true;              // off: every load fails at once and no consent is asked
    double loadLatencySeconds = 1.0;  // real seconds from a request to its answer
    bool noFill = false;              // every load answers "no fill"
    bool failLoads = false;           // every load fails with a network error
    bool failShows = false;           // every show fails to open
    bool consentRequired = true;      // the player's region asks for consent before ads
    double closeCountdownSeconds = 5; // a promotion screen's close button waits this long
    double videoSeconds = 15;         // length of the rewarded video stand-in

    // "off", "on", or a comma list of: latency=SECONDS, nofill, fail-load, fail-show,
    // countdown=SECONDS, video=SECONDS, consent=required|not-required. False with `error`.
    static bool Parse(const std::string& text, AdNetworkSettings& out, std::string& error);
};

} // namespace platform::ads
