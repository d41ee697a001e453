#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::net {

// Makes text typed by one player safe to show to the others: invalid UTF-8, control characters
// and the invisible direction overrides that let a name pose as another are removed, runs of
// white space become one space, the ends are trimmed, and the result is cut at a character
// boundary so it fits in `maxBytes`.
std::string SanitiseDisplayText(std::string_view raw, size_t maxBytes);

} // namespace platform::net
