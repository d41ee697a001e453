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

// Text from the network as it may go into a log line: control characters (new lines
// included, so nobody can forge a line of their own) and bytes that are not UTF-8 are
// written as \n, \t, \r, \\ or \xNN; everything else, other alphabets included, stays.
std::string EscapeForLog(std::string_view raw);

} // namespace platform::net
