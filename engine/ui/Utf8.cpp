/*
 * Decodes and encodes UTF-8 and moves through a string letter by letter. Next is the one decoder;
 * NextLetter takes a code point from it and swallows the combining marks that follow, and the
 * other letter functions repeat NextLetter from the start of the text. Positions are byte offsets.
 * Next reads the byte at `pos` at once, so its caller must keep `pos` below the text's size.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

uint32_t Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = 0;
    uint32_t cp = 0, minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // `minimum` is the smallest code point that needs this many bytes. For C4 B0 the lead
        // leaves 4, and (4 << 6) | 0x30 gives 0x130, above the minimum of 0x80.
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(pos + i))) {
            // Moves past the lead byte alone, because the byte that broke the sequence may start a
            // character: C3 41 reads as U+FFFD, then "A".
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

void Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsCombiningMark(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

size_t NextLetter(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    Next(text, pos);
    while (pos < text.size()) {
        size_t after = pos;
        // `after` looks ahead, and `pos` follows only once the code point proves to be a mark.
        if (!IsCombiningMark(Next(text, after))) break;
        pos = after;
    }
    return pos;
}

size_t PreviousLetter(std::string_view text, size_t pos) {
    if (pos > text.size()) pos = text.size();
    // Walk forward from the start so malformed bytes split letters exactly as Next reads them.
    size_t start = 0, letter = 0;
    // A `pos` inside a letter gives that letter's own start; 0 gives 0.
    while (start < pos) {
        letter = start;
        start = NextLetter(text, start);
    }
    return letter;
}

size_t CountLetters(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos = NextLetter(text, pos)) ++count;
    return count;
}

size_t PrefixOfLetters(std::string_view text, size_t letters) {
    size_t pos = 0;
    for (size_t i = 0; i < letters && pos < text.size(); ++i) pos = NextLetter(text, pos);
    return pos;
}

} // namespace engine::utf8
