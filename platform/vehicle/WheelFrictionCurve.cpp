#include "platform/vehicle/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Smooth step between two points of the curve, so grip has no kinks a driver would feel.
float Hermite(float t, float from, float to) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);
    return from + (to - from) * s;
}
} // namespace

float WheelFrictionCurve::Grip(float slip) const {
    const float x = std::abs(slip);
    float value;
    if (x <= extremumSlip) value = extremumValue;
    else if (x <= asymptoteSlip && asymptoteSlip > extremumSlip)
        value = Hermite((x - extremumSlip) / (asymptoteSlip - extremumSlip), extremumValue, asymptoteValue);
    else value = asymptoteValue;
    return std::max(0.0f, value * stiffness);
}

} // namespace platform
