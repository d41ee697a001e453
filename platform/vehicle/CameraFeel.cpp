#include "platform/vehicle/CameraFeel.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SpeedFieldOfView(float speedKmh, float topSpeedKmh, float atRest, float atTop) {
    if (!(topSpeedKmh > 0) || !std::isfinite(speedKmh)) return atRest;
    const float t = std::clamp(std::abs(speedKmh) / topSpeedKmh, 0.0f, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    return atRest + (atTop - atRest) * eased;
}

void CameraShake::Kick(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= strength_) return;
    strength_ = strength;
    clock_ = 0;
}

void CameraShake::Update(float dt) {
    if (strength_ <= 0 || dt <= 0) return;
    clock_ += dt;
    strength_ *= std::exp2(-dt / std::max(1e-3f, halfLife));
    if (strength_ < 1e-3f) strength_ = 0; // settled: the camera stands exactly in its place again
}

engine::Vec3 CameraShake::Offset() const {
    if (strength_ <= 0) return {};
    // Two unrelated wobbles, so the shake does not read as a regular bounce.
    const float up = std::sin(clock_ * 47.0f);
    const float side = std::sin(clock_ * 31.0f + 1.3f) * 0.35f;
    return engine::Vec3{side, up, 0} * (metres * strength_);
}

} // namespace platform
