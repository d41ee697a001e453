#include "core/PlayerText.h"

#include "platform/net/TextRules.h"

namespace PlayerText {

// The room server cleans a player's name by the same rule, so the name over this player's car
// reads the same on every screen.
std::string ForDisplay(std::string_view typed) {
    return platform::net::SanitiseDisplayText(typed, kDisplayBytes, platform::net::Blanks::Keep);
}

} // namespace PlayerText
