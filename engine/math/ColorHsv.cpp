/*
 * Converts colours between RGB and HSV by splitting the hue wheel into six sectors. RgbToHsv finds
 * the position in sixths from the strongest channel, and HsvToRgb picks the channel order from the
 * sector.
 */
#include "engine/math/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace engine {

Hsv RgbToHsv(const Color& rgb) {
    const float r = std::clamp(rgb.r, 0.0f, 1.0f), g = std::clamp(rgb.g, 0.0f, 1.0f), b = std::clamp(rgb.b, 0.0f, 1.0f);
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float chroma = hi - lo;
    Hsv out;
    out.v = hi;
    out.s = hi > 0 ? chroma / hi : 0;
    if (chroma <= 0) return out;
    // Which sixth of the wheel: measured from the strongest channel's primary.
    float sixths;
    if (hi == r) sixths = (g - b) / chroma;
    else if (hi == g) sixths = 2 + (b - r) / chroma;
    else sixths = 4 + (r - g) / chroma;
    out.h = sixths / 6;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 sixths, or -0.083,
    // which wraps to 0.917.
    if (out.h < 0) out.h += 1;
    return out;
}

Color HsvToRgb(const Hsv& hsv, float alpha) {
    float h = hsv.h - std::floor(hsv.h);
    const float s = std::clamp(hsv.s, 0.0f, 1.0f), v = std::clamp(hsv.v, 0.0f, 1.0f);
    const float sixths = h * 6;
    // A tiny negative hue can round to exactly 1 after the wrap, giving 6 sixths; sector 5 with f
    // = 1 still yields red.
    const int sector = std::min(int(sixths), 5);
    const float f = sixths - float(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

} // namespace engine
