/*
 * Turns a source's position relative to the listener into left and right gains. Distance sets the
 * attenuation, direction sets the pan, and spatialBlend mixes that placed result with a plain 2D
 * gain of 1.
 */
#include "engine/audio/AudioSpatializer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioSpatializer::Attenuation(AudioRolloff rolloff, float minDistance, float maxDistance, float distance) {
    const float near = std::max(minDistance, 0.001f);
    // Keeps far >= near > 0 for ordinary inputs, so the divisions below never meet a zero
    // distance.
    const float far = std::max(maxDistance, near);
    if (!(distance > near)) return 1; // also catches NaN, which must not reach the mixer
    if (rolloff == AudioRolloff::Linear) {
        if (far <= near || distance >= far) return 0;
        return 1 - (distance - near) / (far - near);
    }
    // With near 1 and far 500, distance 4 gives 0.25; past 500 it stays at 0.002 rather than
    // reaching silence.
    return near / std::min(distance, far);
}

StereoGains AudioSpatializer::Gains(const SpatialSettings& s, const Vec3& source, const ListenerPose& listener) {
    const float blend = std::isfinite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.0f, 1.0f) : 0.0f;
    if (blend == 0) return {};
    float attenuation = 0, pan = 0;
    if (listener.present) {
        const Vec3 offset = source - listener.position;
        const float distance = offset.Length();
        attenuation = Attenuation(s.rolloff, s.minDistance, s.maxDistance, distance);
        // At almost zero distance there is no usable direction, so the sound stays centred.
        if (distance > 1e-4f) pan = std::clamp(Dot(offset / distance, listener.right.Normalized()), -1.0f, 1.0f) * kMaxPan;
    }
    // Full pan of 0.7 gives about 0.55 and 1.30, whose squares sum to 2, just as the centred 1 and
    // 1 do.
    const float placedLeft = attenuation * std::sqrt(1 - pan), placedRight = attenuation * std::sqrt(1 + pan);
    return {1 - blend + blend * placedLeft, 1 - blend + blend * placedRight};
}

} // namespace engine
