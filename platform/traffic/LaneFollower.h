#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "platform/traffic/LaneGraph.h"

namespace platform {

class VehicleController;

// A car's way along the lane graph: the lane it is on, how far along, and the next few lanes
// it means to take. The traffic and the computer-driven cars both steer by it.
class LaneFollower {
public:
    // Picks the lane to take next among `choices` (never empty) at the end of `lane`.
    using Chooser = std::function<int(const LaneGraph& graph, int lane, const std::vector<int>& choices)>;

    void Start(std::shared_ptr<const LaneGraph> graph, int lane, float s);
    bool Started() const { return graph_ && !plan_.empty(); }
    const LaneGraph* Graph() const { return graph_.get(); }
    int Lane() const { return plan_.empty() ? -1 : plan_.front(); }
    float S() const { return s_; }
    // Lanes from the current one on, as far as planned.
    const std::deque<int>& Plan() const { return plan_; }
    // Lanes the plan keeps ahead of the current one.
    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    // Drops the lanes after the current one, so the next ones are chosen again.
    void Replan();

    // Follows the car to `position`: its place along the lane, moving on to the next lane past
    // the end. Returns false when the car is off the plan by more than `lost` metres.
    bool Track(const engine::Vec3& position, float lost = 12.0f);
    // Moves the car's place `metres` on along the plan, onto the next lanes past the end; at the
    // end of a lane that leads nowhere it stays there.
    void Advance(float metres);
    // Points along the plan every `step` metres from the car's place on: `count` of them, or as
    // many as the plan reaches (returned).
    int SampleAhead(float step, int count, engine::Vec3* out) const;
    // The point `ahead` metres further along the plan.
    engine::Vec3 PointAhead(float ahead);
    // Metres from the car's place to the end of the plan's `index`-th lane (0: the current).
    float DistanceToEndOf(size_t index);

    // The wheel angle, -1..1, that turns the car's nose towards `point`.
    static float SteerToward(const VehicleController& car, const engine::Vec3& point);
    // Throttle, brake and handbrake to hold `kmh` (0 brings the car to a halt and holds it).
    static void HoldSpeed(VehicleController& car, float kmh);

private:
    void Extend(size_t lanes);

    std::shared_ptr<const LaneGraph> graph_;
    std::deque<int> plan_;
    float s_ = 0;
    Chooser chooser_;
};

} // namespace platform
