#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// One bone's local transform, as an animation writes it.
struct BonePose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
};

// Which parts of a bone's transform an animation sets.
enum BoneChannel : uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

template <class V>
struct Keyframe {
    float time = 0; // seconds from the clip's start
    V value{};
};

// The keyframes of one child object, named by its path below the animator's object
// ("Hips/LegL/ShinL"). A channel with no keys is left alone.
struct BoneTrack {
    std::string path;
    std::vector<Keyframe<Vec3>> position;
    std::vector<Keyframe<Quat>> rotation;
    std::vector<Keyframe<Vec3>> scale;

    uint8_t Channels() const {
        return uint8_t((position.empty() ? 0 : kChannelPosition) | (rotation.empty() ? 0 : kChannelRotation) |
                       (scale.empty() ? 0 : kChannelScale));
    }
};

// A reflected method called on the animator's object when the clip passes `time`.
struct ClipEvent {
    float time = 0; // seconds
    std::string method;
    MethodArg arg;  // nothing, an int, a float or a string
};

// Keyframed transforms of a figure's bones over `length` seconds, played once or looping.
// Between keys values are interpolated linearly (rotations by slerp); a looping clip runs from
// its last key back to its first across the loop's end.
struct AnimationClip {
    std::string name;
    float length = 0; // seconds
    bool loop = true;
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events; // in time order

    // `seconds` into the clip: wrapped into [0, length) for a loop, held in [0, length] otherwise.
    float LocalTime(float seconds) const;
    // Writes the channels track `i` has into poses[bones[i]] at `seconds` (a bone of -1 is
    // skipped), leaving every other value in `poses` as it was.
    void Sample(float seconds, const std::vector<int>& bones, BonePose* poses) const;
};

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time, float length, bool loop);
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, float length, bool loop);

// `t` of the way from a to b: positions and scales linearly, the rotation by slerp.
void BlendPose(const BonePose& a, const BonePose& b, float t, BonePose& out);

} // namespace engine
