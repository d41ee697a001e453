#pragma once
#include "engine/audio/AudioRolloff.h"
#include "engine/math/Vec3.h"

namespace engine {

// Where the game is heard from: the active AudioListener's position and its right-hand side.
struct ListenerPose {
    bool present = false;
    Vec3 position;
    Vec3 right = Vec3::Right();
};

struct SpatialSettings {
    float spatialBlend = 0; // 0 plays as 2D, 1 fully placed in the world
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::Inverse;
};

struct StereoGains {
    float left = 1;
    float right = 1;
};

// Distance attenuation and panning of a sound relative to the listener.
class AudioSpatializer {
public:
    // A source straight to one side still reaches the far ear a little, as it does in a car;
    // full panning sounds like headphones with one side unplugged.
    static constexpr float kMaxPan = 0.7f;

    // 1 at or inside minDistance, falling with distance by the rolloff.
    static float Attenuation(AudioRolloff rolloff, float minDistance, float maxDistance, float distance);
    // Per-channel gains: centred sounds get 1 on both sides, and panning keeps the summed power
    // constant so a car passing by does not dip in the middle. Without a listener the placed
    // part of a sound is not heard at all.
    static StereoGains Gains(const SpatialSettings& settings, const Vec3& source, const ListenerPose& listener);
};

} // namespace engine
