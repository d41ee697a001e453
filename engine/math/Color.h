#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// Channel by channel, as a tint darkens what it is laid over.
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A channel as the 0..255 byte that hex codes, pictures and vertex colours store.
inline uint8_t ChannelToByte(float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

} // namespace engine
