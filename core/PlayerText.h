#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/net/Protocol.h"

// Text the player types (the plate, the name) is stored exactly as typed and shown the same
// way: blanks stay where the player put them, however many. Only what a label cannot show
// honestly goes: control characters (tabs and line breaks among them), the invisible marks
// that turn text around or hide in it, and bytes that are not UTF-8. The result is cut, on a
// character boundary, to the length the room server accepts for a player name.
namespace PlayerText {

inline constexpr size_t kDisplayBytes = platform::net::kMaxPlayerNameBytes;

std::string ForDisplay(std::string_view typed);

} // namespace PlayerText
