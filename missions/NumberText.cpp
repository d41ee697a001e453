/*
 * Formats a float as label text, independent of the locale.
 */
#include "missions/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText {

std::string General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const float magnitude = std::fabs(value);
    // Zero is named separately because it lies below 1e-5 and would otherwise take the exponent
    // form.
    const bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    char text[64];
    // Without a precision argument, to_chars writes the shortest digits that read back as the same
    // float.
    const auto end = std::to_chars(text, text + sizeof text, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific).ptr;
    std::string result(text, end);
    if (const size_t e = result.find('e'); e != std::string::npos) result[e] = 'E';
    return result;
}

} // namespace NumberText
