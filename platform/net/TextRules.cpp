/*
 * Cleans text for display and escapes it for logs. SanitiseDisplayText and EscapeForLog both walk
 * the input one UTF-8 sequence at a time through DecodeOne, which reports a malformed one as
 * length 0; the first then drops the byte, the second writes it in hex.
 */
#include "platform/net/TextRules.h"

#include <algorithm>

namespace platform::net {
namespace {

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when it is not well formed
// (overlong forms and surrogates included, so the result is always valid UTF-8).
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    // Needs i < s.size(). For E2 82 AC, the first byte gives 2, the next makes 0x82 and the last
    // 0x20AC, which is above the three-byte minimum 0x800. `cp` may be changed even when 0 is
    // returned.
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // `min` catches overlong forms: C0 AF decodes to 0x2F, which fits in one byte, so it is
    // refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Tabs and new lines count as hidden here, so a caller that wants them as spaces must test for
// them first.
bool IsHidden(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || // C0, DEL, C1
           cp == 0x200B || cp == 0x200E || cp == 0x200F || // zero width space, direction marks
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

bool IsSpace(char32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000; }

} // namespace

std::string SanitiseDisplayText(std::string_view raw, size_t maxBytes, Blanks blanks) {
    std::string out;
    out.reserve(std::min(raw.size(), maxBytes));
    // A blank is only noted, and written once another visible character follows. That trims both
    // ends and joins runs: "  Free \t Ride " becomes "Free Ride".
    bool pendingSpace = false;
    for (size_t i = 0; i < raw.size();) {
        char32_t cp = 0;
        const size_t len = DecodeOne(raw, i, cp);
        if (len == 0) {
            // Skipping a single byte lets decoding pick up again at the next valid character.
            ++i;
            continue;
        }
        const std::string_view piece = raw.substr(i, len);
        i += len;
        const bool breaksLine = cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029;
        if (blanks == Blanks::Keep) {
            if (breaksLine) continue;
        } else if (IsSpace(cp) || breaksLine) {
            // Tabs and new lines read as spaces; other control characters vanish.
            pendingSpace = !out.empty();
            continue;
        }
        if (IsHidden(cp)) continue;
        const size_t need = piece.size() + (pendingSpace ? 1 : 0);
        // Stops instead of skipping, so the result has no gap where a long character did not fit.
        // With 5 bytes, "Free Ride" gives "Free", as the space and the R need two more.
        if (out.size() + need > maxBytes) break;
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.append(piece);
    }
    return out;
}

std::string EscapeForLog(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    auto hex = [&out](unsigned char b) {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    };
    for (size_t i = 0; i < raw.size();) {
        char32_t cp = 0;
        const size_t len = DecodeOne(raw, i, cp);
        if (len == 0) {
            hex(static_cast<unsigned char>(raw[i++]));
            continue;
        }
        // A typed backslash is doubled so that it cannot be mistaken for the start of an escape.
        if (cp == '\\') out += "\\\\";
        else if (cp == '\n') out += "\\n";
        else if (cp == '\r') out += "\\r";
        else if (cp == '\t') out += "\\t";
        else if (cp < 0x20 || cp == 0x7F) hex(static_cast<unsigned char>(cp));
        else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) { // C1, line and paragraph separators
            // The raw bytes are written, not the code point: U+0085 becomes \xc2\x85, which
            // differs from a stray byte 85.
            for (size_t k = 0; k < len; ++k) hex(static_cast<unsigned char>(raw[i + k]));
        } else out.append(raw.substr(i, len));
        i += len;
    }
    return out;
}

} // namespace platform::net
