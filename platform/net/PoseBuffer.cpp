/*
 * Smooths a remote object's movement out of timestamped poses. Add keeps the sample times strictly
 * rising, and Evaluate relies on that order both for its search and for dividing by the gap
 * between neighbours. Up to the oldest sample it holds that pose, between two it blends, and past
 * the newest it extends the root's last step.
 */
#include "platform/net/PoseBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::net {
namespace {

using engine::Quat;
using engine::Vec3;

// The rotation `delta` scaled by `fraction` (0 none, 1 all of it, more for extrapolation).
Quat ScaleRotation(Quat delta, float fraction) {
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w}; // the short way round
    const float w = std::clamp(delta.w, -1.0f, 1.0f);
    const float angle = 2.0f * std::acos(w);
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // Close to no rotation the axis would come from dividing by almost nothing, so the result is
    // identity.
    if (s < 1e-5f || angle < 1e-5f) return Quat::Identity();
    const Vec3 axis{delta.x / s, delta.y / s, delta.z / s};
    return Quat::AxisAngle(axis, angle * fraction * 180.0f / std::numbers::pi_v<float>);
}

Pose Blend(const Pose& a, const Pose& b, float t) {
    return {engine::Lerp(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t).Normalized()};
}

} // namespace

void PoseBuffer::Add(PoseSample sample) {
    if (!samples_.empty() && sample.time <= samples_.back().time) return;
    samples_.push_back(std::move(sample));
    while (samples_.size() > kCapacity) samples_.pop_front();
}

bool PoseBuffer::Evaluate(double time, double maxExtrapolation, PoseSample& out) const {
    if (samples_.empty()) return false;
    if (time <= samples_.front().time) {
        out = samples_.front();
        out.time = time;
        return true;
    }
    const PoseSample& newest = samples_.back();
    if (time >= newest.time) {
        out = newest;
        out.time = time;
        if (samples_.size() < 2) return true;
        const PoseSample& before = samples_[samples_.size() - 2];
        const double span = newest.time - before.time;
        const double ahead = std::min(time - newest.time, std::max(0.0, maxExtrapolation));
        // With samples at 1.0 and 1.1, a time of 1.3 and a limit of 0.05, f is 0.5: half of the
        // last step is added to the newest pose.
        const float f = float(ahead / span);
        out.root.position = newest.root.position + (newest.root.position - before.root.position) * f;
        const Quat delta = newest.root.rotation * before.root.rotation.Inverse();
        out.root.rotation = (ScaleRotation(delta, f) * newest.root.rotation).Normalized();
        return true;
    }
    // The first sample at or after `time`; the one before it is the other end of the span.
    auto after = std::lower_bound(samples_.begin(), samples_.end(), time,
                                  [](const PoseSample& s, double t) { return s.time < t; });
    // Times at or beyond either end have returned above, so there is a sample on both sides.
    const PoseSample& b = *after;
    const PoseSample& a = *(after - 1);
    const float t = float((time - a.time) / (b.time - a.time));
    out.time = time;
    out.root = Blend(a.root, b.root, t);
    // Samples may differ in child count; only the indices present in both are blended.
    out.children.resize(std::min(a.children.size(), b.children.size()));
    for (size_t i = 0; i < out.children.size(); ++i) out.children[i] = Blend(a.children[i], b.children[i], t);
    return true;
}

} // namespace platform::net
