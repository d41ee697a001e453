#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return Lerp(a, b, t); }
Quat Mix(const Quat& a, const Quat& b, float t) { return Quat::Slerp(a, b, t); }

// The value at `time` (already inside the clip). A loop's stretch after its last key runs on
// to the first key one length later, and its stretch before the first key comes from the last
// key one length earlier; a clip played once holds its first and last values.
template <class V>
V Sample(const std::vector<Keyframe<V>>& keys, float time, float length, bool loop) {
    if (keys.empty()) return V{};
    const Keyframe<V>& first = keys.front();
    const Keyframe<V>& last = keys.back();
    if (keys.size() == 1) return first.value;
    if (time <= first.time || time >= last.time) {
        const float span = first.time + length - last.time;
        if (!loop || span <= 1e-6f) return time <= first.time ? first.value : last.value;
        const float since = time >= last.time ? time - last.time : time + length - last.time;
        return Mix(last.value, first.value, std::clamp(since / span, 0.0f, 1.0f));
    }
    // The first key after `time`; keys share times only at a jump, which takes the later one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<V>& k) { return t < k.time; });
    const Keyframe<V>& b = *next;
    const Keyframe<V>& a = *(next - 1);
    const float gap = b.time - a.time;
    return gap <= 0 ? b.value : Mix(a.value, b.value, (time - a.time) / gap);
}

} // namespace

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time, float length, bool loop) {
    return Sample(keys, time, length, loop);
}

Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, float length, bool loop) {
    return Sample(keys, time, length, loop);
}

float AnimationClip::LocalTime(float seconds) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(seconds, 0.0f, length);
    float t = std::fmod(seconds, length);
    if (t < 0) t += length;
    return t;
}

void AnimationClip::Sample(float seconds, const std::vector<int>& bones, BonePose* poses) const {
    const float t = LocalTime(seconds);
    const size_t n = std::min(tracks.size(), bones.size());
    for (size_t i = 0; i < n; ++i) {
        if (bones[i] < 0) continue;
        const BoneTrack& track = tracks[i];
        BonePose& pose = poses[bones[i]];
        if (!track.position.empty()) pose.position = SampleKeys(track.position, t, length, loop);
        if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, t, length, loop);
        if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, t, length, loop);
    }
}

void BlendPose(const BonePose& a, const BonePose& b, float t, BonePose& out) {
    out.position = Lerp(a.position, b.position, t);
    out.rotation = Quat::Slerp(a.rotation, b.rotation, t);
    out.scale = Lerp(a.scale, b.scale, t);
}

} // namespace engine
