#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// "RGBA(1.000, 0.000, 0.000, 1.000)": how the game writes a colour into its log.
std::string FormatRgba(const Color& c);
// "#RRGGBB", with "AA" appended when the colour is not opaque; upper-case hex digits.
std::string FormatHex(const Color& c);
// Reads "#RRGGBB", "RRGGBB" or "#RRGGBBAA" (either case, surrounding spaces ignored); the
// forms without alpha take `alpha`. Anything else is nullopt.
std::optional<Color> ParseHexColor(std::string_view text, float alpha = 1);

} // namespace engine
