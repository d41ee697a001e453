#pragma once
#include <numbers>

namespace engine {

// Angles are stored and shown in degrees; the trigonometry works in radians.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

} // namespace engine
