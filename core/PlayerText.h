#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "net/Protocol.h"
#include "net/TextRules.h"

// Text the player types (the plate, the name) is stored exactly as typed; every place that
// shows it, here or on other players' screens, shows the same cleaned form, cut to the length
// the room server accepts for a player name.
namespace PlayerText {

inline constexpr size_t kDisplayBytes = platform::net::kMaxPlayerNameBytes;

inline std::string ForDisplay(std::string_view typed) { return platform::net::SanitiseDisplayText(typed, kDisplayBytes); }

} // namespace PlayerText
