#pragma once
#include "engine/core/Behaviour.h"
#include "platform/traffic/LaneFollower.h"

namespace platform {

class VehicleController;
class TrafficSystem;

// A traffic car's state, put on each car the traffic system spawns. The system drives it; the
// car itself only hears its impacts: a hard knock from another car ends its driving, and from
// then on it is a plain physical body that the system removes a while later.
class TrafficCar : public engine::Behaviour {
public:
    bool hit = false;        // knocked out of the traffic
    float hitTime = 0;       // game seconds when it was
    float wantedKmh = 0;     // what the system last asked of it
    std::string stopReason;  // "light", "car", "player", "yield" or empty while it drives on
    float railSpeed = 0;     // m/s while moved on the rails, far from the player
    float railHeight = 0.05f; // metres its root rides over the lane there
    float sinceDriven = 0;   // seconds since the system last drove it
    int committedTo = -1;    // the crossing it is too near to stop for, and drives through

    LaneFollower follower;
    engine::Ref<VehicleController> controller;

    void OnImpact(const engine::Impact& impact) override;
    // Out of the traffic: its driver stalls, and physics has the car until it is taken away.
    void KnockOut();
};

} // namespace platform
