#pragma once
#include <deque>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform::net {

struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
};

struct PoseSample {
    double time = 0; // seconds on the sender's clock
    Pose root;
    std::vector<Pose> children;
};

// The recent poses of a remote object, and the pose between them at any moment. Pure
// arithmetic, kept apart from the component so the smoothing can be checked on its own.
class PoseBuffer {
public:
    static constexpr size_t kCapacity = 32;

    // A sample not newer than the newest is dropped: the state channel may deliver out of order.
    void Add(PoseSample sample);
    // Interpolated between the samples around `time`; before the oldest, the oldest. Past the
    // newest it is carried on at the last velocity for at most `maxExtrapolation` seconds and
    // then held, so an object whose updates stopped coasts briefly instead of freezing or
    // flying off. Children are interpolated but never extrapolated. False when empty.
    bool Evaluate(double time, double maxExtrapolation, PoseSample& out) const;

    void Clear() { samples_.clear(); }
    size_t Size() const { return samples_.size(); }
    double NewestTime() const { return samples_.empty() ? 0 : samples_.back().time; }
    const PoseSample* Newest() const { return samples_.empty() ? nullptr : &samples_.back(); }

private:
    std::deque<PoseSample> samples_;
};

} // namespace platform::net
