#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "platform/traffic/RoadNetwork.h"

namespace platform {

enum class Turn { Straight, Left, Right, UTurn };
enum class Light { None, Green, Amber, Red }; // None: no signal on the way

// The lanes of a road network, each a polyline a car drives along, joined at the nodes by turn
// connections: short lanes of their own that cross the junction from the end of one lane to the
// start of another. Lanes stop short of every node by the node's radius, so the connections
// have room to curve; a car on a lane's last metres is at the junction's stop line.
class LaneGraph {
public:
    struct Lane {
        int id = 0;
        int road = -1;        // the road it lies on; -1 for a turn connection
        bool forward = true;  // along the road's from -> to
        int index = 0;        // 0 nearest the centre line
        int fromNode = -1, toNode = -1; // a turn connection has both at its junction
        int approachRoad = -1;          // turn connection: the road it comes from
        int signal = -1;                // turn connection: the junction's signal (index), or -1
        Turn turn = Turn::Straight;     // turn connection: which way it turns
        float speed = 13.9f;            // m/s
        std::vector<engine::Vec3> points;
        std::vector<float> along;       // metres from the start to each point
        std::vector<int> next;          // lanes that carry on from its end
        float Length() const { return along.empty() ? 0.0f : along.back(); }
        bool IsConnection() const { return road < 0; }
    };
    struct Where {
        int lane = -1;
        float s = 0;        // metres along the lane
        engine::Vec3 point; // on the lane
        float distance = 0; // from the asked point
    };

    explicit LaneGraph(RoadNetwork network);

    const RoadNetwork& Network() const { return net_; }
    const std::vector<Lane>& Lanes() const { return lanes_; }
    const Lane& At(int lane) const { return lanes_[size_t(lane)]; }
    bool Valid(int lane) const { return lane >= 0 && size_t(lane) < lanes_.size(); }
    // Metres a lane keeps off the node before its turn connections begin.
    float NodeRadius(int node) const;
    // Roads meeting at a node.
    int RoadsAt(int node) const;

    engine::Vec3 PointAt(int lane, float s) const;
    engine::Vec3 DirectionAt(int lane, float s) const; // unit, horizontal
    // The nearest point on any lane (turn connections only when `connections`). With a heading
    // given, lanes running against it count as far away.
    Where Nearest(const engine::Vec3& point, const engine::Vec3* heading = nullptr, bool connections = false) const;

    // The fastest way from the start of lane `from` to the end of lane `to`, both included;
    // empty when there is none.
    std::vector<int> Route(int from, int to) const;

    // What the signal of a turn connection shows its approach at `seconds` of game time.
    Light LightFor(int lane, double seconds) const;
    // What a signal shows to the traffic from `road`.
    Light SignalLight(int signal, int road, double seconds) const;

private:
    void BuildRoadLanes();
    void BuildConnections();
    int AddLane(Lane lane);

    RoadNetwork net_;
    std::vector<Lane> lanes_;
    std::vector<float> nodeRadius_; // by node index
    std::vector<int> nodeRoads_;
    std::vector<int> nodeSignal_;
    int NodeIndex(int id) const;
};

} // namespace platform
