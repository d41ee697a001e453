#include "core/PlayerText.h"
#include <algorithm>

namespace PlayerText {
namespace {

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the bytes
// there are not one (overlong forms and surrogates included).
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    char32_t least = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, least = 0x10000;
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Control characters, and the invisible ones that would let a name pose as another: zero
// width space, direction marks, embeddings, overrides and isolates, the byte order mark, and
// the line and paragraph separators a one-line label cannot show.
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200B || cp == 0x200E || cp == 0x200F ||
           cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0xFEFF;
}

} // namespace

std::string ForDisplay(std::string_view typed) {
    std::string shown;
    shown.reserve(std::min(typed.size(), kDisplayBytes));
    for (size_t i = 0; i < typed.size();) {
        char32_t cp = 0;
        const size_t len = DecodeOne(typed, i, cp);
        if (len == 0) {
            ++i; // a stray byte goes, the text after it stays
            continue;
        }
        const std::string_view piece = typed.substr(i, len);
        i += len;
        if (IsControl(cp)) continue;
        if (shown.size() + piece.size() > kDisplayBytes) break;
        shown.append(piece);
    }
    return shown;
}

} // namespace PlayerText
