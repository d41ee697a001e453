/*
 * Keeps a car's place on a lane graph and drives it along. plan_ starts with the current lane,
 * followed by the lanes chosen after it, and s_ is the distance along the first one. Start sets
 * both; Track moves them on from the car's real position, Advance by a given distance. The
 * sampling methods read ahead through the plan, while SteerToward and HoldSpeed turn a point and a
 * speed into controls.
 */
#include "platform/traffic/LaneFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

using engine::Vec3;

namespace {
constexpr size_t kPlannedLanes = 4;
}

void LaneFollower::Start(std::shared_ptr<const LaneGraph> graph, int lane, float s) {
    graph_ = std::move(graph);
    plan_.clear();
    if (!graph_ || !graph_->Valid(lane)) return;
    plan_.push_back(lane);
    s_ = std::clamp(s, 0.0f, graph_->At(lane).Length());
    Extend(kPlannedLanes);
}

// Keeps the current lane and s_, and chooses again what comes after.
void LaneFollower::Replan() {
    if (!Started()) return;
    if (plan_.size() > 1) plan_.resize(1);
    Extend(kPlannedLanes);
}

void LaneFollower::Extend(size_t lanes) {
    while (plan_.size() < lanes) {
        const std::vector<int>& choices = graph_->At(plan_.back()).next;
        if (choices.empty()) return; // a lane that leads nowhere: the car stops at its end
        int next = chooser_ ? chooser_(*graph_, plan_.back(), choices) : choices.front();
        // An answer from chooser_ that is not among the choices is replaced by the first, so the
        // plan stays connected.
        if (std::find(choices.begin(), choices.end(), next) == choices.end()) next = choices.front();
        plan_.push_back(next);
    }
}

bool LaneFollower::Track(const Vec3& position, float lost) {
    if (!Started()) return false;
    // The nearest point of the current lane and the next, searched near where the car was.
    for (int guard = 0; guard < 4; ++guard) {
        const LaneGraph::Lane& lane = graph_->At(plan_.front());
        float bestD = 1e9f, bestS = s_;
        for (size_t i = 1; i < lane.points.size(); ++i) {
            // Skips segments that end more than 8 behind s_: at 50, those ending before 42.
            if (lane.along[i] < s_ - 8.0f) continue;
            const Vec3 a = lane.points[i - 1], ab = lane.points[i] - a;
            const float len2 = ab.Horizontal().LengthSquared();
            const float t = len2 > 1e-8f ? std::clamp(engine::Dot((position - a).Horizontal(), ab.Horizontal()) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = (a + ab * t - position).Horizontal().Length();
            if (d < bestD) {
                bestD = d;
                bestS = lane.along[i - 1] + std::sqrt(len2) * t;
            }
        }
        // Progress does not go back, even if the nearest point lies behind.
        s_ = std::max(s_, bestS);
        // Near the end of a lane the loop drops it and searches the next, for up to four lanes in
        // one call. With no next lane it stays here.
        if (s_ < lane.Length() - 0.3f || plan_.size() < 2) return bestD < lost;
        plan_.pop_front();
        s_ = 0;
        Extend(kPlannedLanes);
    }
    return true;
}

void LaneFollower::Advance(float metres) {
    if (!Started()) return;
    s_ += metres;
    while (s_ > graph_->At(plan_.front()).Length()) {
        // The last planned lane is not dropped; the car is held at its end.
        if (plan_.size() < 2) {
            s_ = graph_->At(plan_.front()).Length();
            return;
        }
        // The excess carries over: 33 along a lane of 30 becomes 3 on the next.
        s_ -= graph_->At(plan_.front()).Length();
        plan_.pop_front();
        Extend(kPlannedLanes);
    }
}

// `out` needs room for `count` points; fewer are made when the plan ends first. The first lies one
// step ahead, not at the car.
int LaneFollower::SampleAhead(float step, int count, Vec3* out) const {
    int made = 0;
    float s = s_ + step;
    for (size_t i = 0; i < plan_.size() && made < count; ++i) {
        const LaneGraph::Lane& lane = graph_->At(plan_[i]);
        // One walk along each lane's points for all the samples on it.
        size_t b = 1;
        // `b` does not restart, as s only grows for a positive step. A sampled lane needs at least
        // two points.
        while (made < count && s <= lane.Length()) {
            while (b + 1 < lane.points.size() && lane.along[b] < s) ++b;
            const float span = lane.along[b] - lane.along[b - 1];
            const float t = span > 1e-6f ? std::clamp((s - lane.along[b - 1]) / span, 0.0f, 1.0f) : 0.0f;
            out[made++] = engine::Lerp(lane.points[b - 1], lane.points[b], t);
            s += step;
        }
        // With steps of 10 on a lane of 25, samples fall at 10 and 20, and 30 becomes 5 on the
        // next lane.
        s -= lane.Length();
    }
    return made;
}

Vec3 LaneFollower::PointAhead(float ahead) {
    float s = s_ + ahead;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const float length = graph_->At(plan_[i]).Length();
        if (s <= length || i + 1 == plan_.size()) return graph_->PointAt(plan_[i], s);
        s -= length;
    }
    return {};
}

float LaneFollower::DistanceToEndOf(size_t index) {
    // From 10 along the first of two lanes of 30 and 20, the end of index 1 is 40 away.
    float d = -s_;
    for (size_t i = 0; i <= index && i < plan_.size(); ++i) d += graph_->At(plan_[i]).Length();
    return d;
}

float LaneFollower::SteerToward(const VehicleController& car, const Vec3& point) {
    const Vec3 local = car.Owner()->InverseTransformPoint(point);
    // The floor on z keeps the angle below 90 degrees when the point is beside or behind the car.
    // Full lock comes at 80% of steerAngle: with 30, a point 2 aside and 10 ahead is 11.3 degrees,
    // over 24 gives 0.47.
    const float angle = std::atan2(local.x, std::max(0.5f, local.z)) * 57.29578f;
    return std::clamp(angle / std::max(5.0f, car.steerAngle * 0.8f), -1.0f, 1.0f);
}

void LaneFollower::HoldSpeed(VehicleController& car, float kmh) {
    const float v = car.speed;
    car.boostInput = false;
    if (kmh < 1.0f) {
        // The foot brake would reverse a car at rest, so it is held on the handbrake there.
        car.throttleInput = 0;
        car.brakeInput = v > 4 ? 1.0f : 0.0f;
        car.handbrakeInput = v > 4 ? 0.0f : 1.0f;
        return;
    }
    car.handbrakeInput = 0;
    // For a target of 50, a speed of 45 gives throttle 0.75 and 60 gives brake 0.6; from 50 to 53
    // a light throttle avoids switching between the two.
    if (v < kmh) {
        car.throttleInput = std::clamp((kmh - v) * 0.12f + 0.15f, 0.0f, 1.0f);
        car.brakeInput = 0;
    } else if (v > kmh + 3) {
        car.throttleInput = 0;
        car.brakeInput = v > 4 ? std::clamp((v - kmh) * 0.06f, 0.1f, 1.0f) : 0.0f;
    } else {
        car.throttleInput = 0.1f;
        car.brakeInput = 0;
    }
}

} // namespace platform
