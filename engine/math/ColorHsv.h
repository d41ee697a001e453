#pragma once
#include "engine/math/Color.h"

namespace engine {

// A colour as hue, saturation and value, each 0..1. Hue is the fraction of a turn round the
// colour wheel: 0 red, 1/3 green, 2/3 blue, back to red at 1.
struct Hsv {
    float h = 0, s = 0, v = 0;
    bool operator==(const Hsv&) const = default;
};

// Channels outside 0..1 are clamped first. A grey has no hue and a black no saturation
// either: both read 0 there, so a picker that must not lose them keeps its own copy.
Hsv RgbToHsv(const Color& rgb);
// Hue wraps (1.25 is 0.25); saturation and value are clamped to 0..1.
Color HsvToRgb(const Hsv& hsv, float alpha = 1);

} // namespace engine
