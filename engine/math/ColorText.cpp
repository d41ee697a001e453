/*
 * Writes colours as decimal or hex text and reads the hex form back. FormatHex rounds each channel
 * to a byte and ParseHexColor divides by 255, so a parsed colour formats to the same digits,
 * though finer steps between bytes are lost.
 */
#include "engine/math/ColorText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Gives -1 for anything that is not a hex digit, which makes ParseHexColor reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string FormatRgba(const Color& c) {
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", double(c.r), double(c.g), double(c.b), double(c.a));
    return text;
}

std::string FormatHex(const Color& c) {
    char text[16];
    const int r = ChannelToByte(c.r), g = ChannelToByte(c.g), b = ChannelToByte(c.b), a = ChannelToByte(c.a);
    if (a == 255) std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
    else std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", r, g, b, a);
    return text;
}

std::optional<Color> ParseHexColor(std::string_view text, float alpha) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    const bool hash = !text.empty() && text.front() == '#';
    if (hash) text.remove_prefix(1);
    // Alpha is only read after a "#": the shop's field takes exactly the three forms above.
    if (!(text.size() == 6 || (hash && text.size() == 8))) return std::nullopt;
    // Six digits fill only the first three channels, so the caller's alpha stays; eight digits
    // overwrite it.
    float channels[4] = {0, 0, 0, alpha};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example "80" is 8 * 16 + 0 = 128, or about 0.502.
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
