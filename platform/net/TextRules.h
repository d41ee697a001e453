#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::net {

// What happens to the blanks of a text shown to other players. A player's name keeps them as
// typed ("RC  34" is a plate); a lobby's name is a key, where " FreeRide" must not differ from
// "FreeRide".
enum class Blanks { Collapse, Keep };

// Makes text typed by one player safe to show to the others: invalid UTF-8, control characters
// and the invisible direction overrides that let a name pose as another are removed, and the
// result is cut at a character boundary so it fits in `maxBytes`. With Blanks::Collapse, runs
// of white space (tabs, new lines and line separators among them) become one space and the ends
// are trimmed; with Blanks::Keep, blanks stay as they are and the line-breaking characters go,
// as a one-line label cannot show them.
std::string SanitiseDisplayText(std::string_view raw, size_t maxBytes, Blanks blanks = Blanks::Collapse);

// Text from the network as it may go into a log line: control characters (new lines
// included, so nobody can forge a line of their own) and bytes that are not UTF-8 are
// written as \n, \t, \r, \\ or \xNN; everything else, other alphabets included, stays.
std::string EscapeForLog(std::string_view raw);

} // namespace platform::net
