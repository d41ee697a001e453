/*
 * Turns the text of an ads option into AdNetworkSettings, one comma-separated item at a time.
 * Items are applied in order to a working copy of the caller's settings, so a later item overrides
 * an earlier one. The copy is written back only after the whole text has been accepted.
 */
#include "platform/adsdk/AdNetworkSettings.h"

#include <cstdlib>
#include <sstream>

namespace platform::ads {

namespace {
// strtod must consume the text to its end, so "1.5" passes and "1.5s" does not. The negated
// comparison rejects NaN along with negative numbers, and the upper bound rejects infinity. On
// failure out keeps its old value.
bool ParseSeconds(const std::string& value, double& out) {
    if (value.empty()) return false;
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    if (*end != '\0' || !(seconds >= 0) || seconds > 3600) return false;
    out = seconds;
    return true;
}
} // namespace

bool AdNetworkSettings::Parse(const std::string& text, AdNetworkSettings& out, std::string& error) {
    // Starting from out keeps the settings the text does not name.
    AdNetworkSettings settings = out;
    std::stringstream items(text);
    std::string item;
    bool any = false;
    while (std::getline(items, item, ',')) {
        any = true;
        const size_t eq = item.find('=');
        // Without an equals sign eq is npos and name is the whole item, so a bare "latency"
        // reaches ParseSeconds with an empty value and is refused.
        const std::string name = item.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
        bool ok = true;
        if (item == "off") settings.enabled = false;
        else if (item == "on") settings.enabled = true;
        else if (item == "nofill") settings.noFill = true;
        else if (item == "fail-load") settings.failLoads = true;
        else if (item == "fail-show") settings.failShows = true;
        else if (item == "consent=required") settings.consentRequired = true;
        else if (item == "consent=not-required") settings.consentRequired = false;
        else if (name == "latency") ok = ParseSeconds(value, settings.loadLatencySeconds);
        else if (name == "countdown") ok = ParseSeconds(value, settings.closeCountdownSeconds);
        else if (name == "video") ok = ParseSeconds(value, settings.videoSeconds);
        else ok = false;
        if (!ok) {
            error = "unknown ads setting '" + item + "'";
            return false;
        }
    }
    if (!any) {
        error = "no ads setting given";
        return false;
    }
    out = settings;
    return true;
}

} // namespace platform::ads
