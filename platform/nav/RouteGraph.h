#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "platform/traffic/RoadNetwork.h"

namespace platform {

// The roads of a city as the navigator sees them: crossroads joined by one-way stretches that
// follow each road's bends, one each way the road can be driven. Routes are found with A* on
// the ground plane (heights are ignored), from any point to any other: both ends are taken to
// the nearest place on a road first. Small and read-only once built, so a worker thread may
// search it while the main thread holds it.
class RouteGraph {
public:
    struct Edge {
        int from = 0, to = 0;             // node indices
        int road = -1;                    // the road id it lies on
        float length = 0;                 // metres, along the points
        std::vector<engine::Vec3> points; // from the `from` node to the `to` node
    };
    struct Node {
        engine::Vec3 position;
        std::vector<int> out; // edges leaving it
    };
    // The nearest place on a stretch of road.
    struct Place {
        int edge = -1;
        int segment = 0;    // of the edge's points
        float along = 0;    // metres from the edge's start
        engine::Vec3 point;
        float distance = 0; // from the asked point, on the ground plane
    };
    struct Route {
        bool found = false;
        float length = 0;                 // metres along the roads, the ends' approach included
        std::vector<engine::Vec3> points; // from the start to the goal, both as asked
        std::vector<int> nodes;           // the crossroads passed, in order
    };

    RouteGraph() = default;
    explicit RouteGraph(const RoadNetwork& network);

    int AddNode(const engine::Vec3& position);
    // A one-way stretch; `points` runs from the `from` node to the `to` node, bends between.
    int AddEdge(int from, int to, std::vector<engine::Vec3> bends = {}, int road = -1);
    const std::vector<Node>& Nodes() const { return nodes_; }
    const std::vector<Edge>& Edges() const { return edges_; }

    // Roads by id that are closed (both ways): no route uses them and no end is put on them.
    using Closed = std::vector<int>;

    Place Nearest(const engine::Vec3& point, const Closed& closed = {}) const;
    // The shortest drive from `start` to `goal`; not found when no open road joins them.
    Route Find(const engine::Vec3& start, const engine::Vec3& goal, const Closed& closed = {}) const;

private:
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
};

} // namespace platform
