/*
 * Turns a road network into a directed graph and finds the shortest open way between two points on
 * it. Each direction of a road with lanes becomes an edge of its own, and both carry the road's
 * id, which is how roads are closed. Find snaps start and goal to their nearest open edges with
 * Nearest, then runs an A* search between the ends of those edges and joins the pieces into one
 * line. Lengths are measured on the ground, ignoring height, in the edges and the estimate alike.
 */
#include "platform/nav/RouteGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace platform {
namespace {

using engine::Vec3;


float PolylineLength(const std::vector<Vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += engine::FlatDistance(points[i - 1], points[i]);
    return length;
}

// Where a point nearest to `p` lies on the segment a-b, as a fraction of it.
float Project(const Vec3& a, const Vec3& b, const Vec3& p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    // Both ends coincide on the ground, so there is no direction to divide by; the start stands
    // for the segment.
    if (len2 <= 0) return 0;
    // For a segment from x = 0 to x = 10 and a point at x = 4 this is 40 / 100 = 0.4. The clamp
    // keeps points beyond an end on that end.
    return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f);
}

bool IsOpen(const RouteGraph::Edge& edge, const RouteGraph::Closed& closed) {
    // A negative road id belongs to no road, so such an edge can't be closed.
    return edge.road < 0 || std::find(closed.begin(), closed.end(), edge.road) == closed.end();
}

void Append(std::vector<Vec3>& out, const Vec3& p) {
    // Consecutive copies of a point would draw as nothing and turn nowhere.
    if (out.empty() || engine::FlatDistance(out.back(), p) > 0.01f) out.push_back(p);
}

} // namespace

RouteGraph::RouteGraph(const RoadNetwork& network) {
    std::vector<int> byId;
    for (const RoadNetwork::Node& node : network.nodes) {
        // Network ids may have gaps while node indices don't: ids 0 and 3 give a table of four
        // with -1 in slots 1 and 2. Ids must not be negative, and each road must name listed
        // nodes.
        if (node.id >= int(byId.size())) byId.resize(size_t(node.id) + 1, -1);
        byId[size_t(node.id)] = AddNode(node.position);
    }
    for (const RoadNetwork::Road& road : network.roads) {
        const int from = byId[size_t(road.from)], to = byId[size_t(road.to)];
        if (road.forwardLanes > 0) AddEdge(from, to, road.points, road.id);
        // The bends are reversed so that they run in the direction of travel.
        if (road.backwardLanes > 0) AddEdge(to, from, {road.points.rbegin(), road.points.rend()}, road.id);
    }
}

int RouteGraph::AddNode(const Vec3& position) {
    nodes_.push_back({position, {}});
    return int(nodes_.size()) - 1;
}

// Both nodes must have been added before. The stored line includes their positions, so an edge has
// at least two points, and only the from node lists it as a way out.
int RouteGraph::AddEdge(int from, int to, std::vector<Vec3> bends, int road) {
    Edge edge;
    edge.from = from;
    edge.to = to;
    edge.road = road;
    edge.points.reserve(bends.size() + 2);
    edge.points.push_back(nodes_[size_t(from)].position);
    for (const Vec3& p : bends) edge.points.push_back(p);
    edge.points.push_back(nodes_[size_t(to)].position);
    edge.length = PolylineLength(edge.points);
    edges_.push_back(std::move(edge));
    nodes_[size_t(from)].out.push_back(int(edges_.size()) - 1);
    return int(edges_.size()) - 1;
}

RouteGraph::Place RouteGraph::Nearest(const Vec3& point, const Closed& closed) const {
    auto Open = [&](const Edge& edge) { return IsOpen(edge, closed); };
    Place best;
    // Starts at infinity so the first open segment wins. With none open, the edge keeps its
    // default, which Find checks for being negative.
    best.distance = std::numeric_limits<float>::infinity();
    for (size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        if (!Open(edge)) continue;
        float along = 0;
        for (size_t i = 0; i + 1 < edge.points.size(); ++i) {
            const Vec3& a = edge.points[i];
            const Vec3& b = edge.points[i + 1];
            const float t = Project(a, b, point);
            const Vec3 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
            const float d = engine::FlatDistance(q, point);
            const float segment = engine::FlatDistance(a, b);
            // The distance along runs from the edge's start: halfway into a 20 m segment after a
            // 10 m one gives 20. On a tie the earlier edge stays, so a two-way road normally
            // yields its forward one.
            if (d < best.distance) best = {int(e), int(i), along + segment * t, q, d};
            along += segment;
        }
    }
    return best;
}

RouteGraph::Route RouteGraph::Find(const Vec3& start, const Vec3& goal, const Closed& closed) const {
    auto Open = [&](const Edge& edge) { return IsOpen(edge, closed); };
    Route route;
    const Place a = Nearest(start, closed), b = Nearest(goal, closed);
    if (a.edge < 0 || b.edge < 0) return route;
    const Edge& ea = edges_[size_t(a.edge)];
    const Edge& eb = edges_[size_t(b.edge)];

    // The same stretch, the goal ahead: straight along it.
    if (a.edge == b.edge && a.along <= b.along) {
        route.found = true;
        Append(route.points, start);
        Append(route.points, a.point);
        for (int i = a.segment + 1; i <= b.segment; ++i) Append(route.points, ea.points[size_t(i)]);
        Append(route.points, b.point);
        Append(route.points, goal);
        // The legs from the start to the road and from the road to the goal count too. A goal
        // behind the start on the same edge doesn't come here but goes through the search.
        route.length = a.distance + (b.along - a.along) + b.distance;
        return route;
    }

    // A car on a two-way road may set off either way; the goal may be reached from either end
    // of its road. `twin` is the stretch of the same road the other way, where it is open.
    auto twin = [&](const Edge& e) -> const Edge* {
        // The way back leaves from this edge's end and returns to its beginning. The road id must
        // match too, as another road may join the same two nodes.
        for (int o : nodes_[size_t(e.to)].out) {
            const Edge& t = edges_[size_t(o)];
            if (t.to == e.from && t.road == e.road && e.road >= 0 && Open(t)) return &t;
        }
        return nullptr;
    };
    const Edge* ta = twin(ea);
    const Edge* tb = twin(eb);

    const float inf = std::numeric_limits<float>::infinity();
    const size_t n = nodes_.size();
    // g is the cost from the start's place on the road to a node, finish the cost from a node to
    // the goal's place; infinity means not reached, or no way in.
    std::vector<float> g(n, inf);
    std::vector<int> via(n, -1);    // edge that reached the node; -1 for a start
    std::vector<int> setOff(n, 0);  // for a start: 1 forward along ea, 2 back along its twin
    std::vector<float> finish(n, inf);
    std::vector<int> arrive(n, 0);  // for a goal entry: 1 along eb, 2 along its twin
    // The straight ground distance can't exceed the road length, since edges are summed on the
    // ground as well. This keeps the estimate from overshooting, which the early stop below relies
    // on.
    auto h = [&](int node) { return engine::FlatDistance(nodes_[size_t(node)].position, b.point); };

    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto seed = [&](int node, float cost, int how) {
        if (cost < g[size_t(node)]) {
            g[size_t(node)] = cost;
            setOff[size_t(node)] = how;
            open.push({cost + h(node), node});
        }
    };
    // With the start 30 m along a 100 m edge, its end costs 70 and, if the way back is open, its
    // beginning costs 30.
    seed(ea.to, ea.length - a.along, 1);
    if (ta) seed(ea.from, a.along, 2);
    auto goalEntry = [&](int node, float cost, int how) {
        if (cost < finish[size_t(node)]) {
            finish[size_t(node)] = cost;
            arrive[size_t(node)] = how;
        }
    };
    // The mirror image for the goal: entering at the edge's beginning leaves b.along to drive,
    // entering at its end the rest.
    goalEntry(eb.from, b.along, 1);
    if (tb) goalEntry(eb.to, eb.length - b.along, 2);

    float best = inf;
    int bestNode = -1;
    std::vector<char> done(n, 0);
    while (!open.empty()) {
        const auto [f, node] = open.top();
        open.pop();
        // f is the least any route through this entry could cost, and the queue gives the smallest
        // first, so nothing left can beat best.
        if (f >= best) break;
        // A cheaper way to a node pushes a second entry without removing the first; the outdated
        // one is skipped here.
        if (done[size_t(node)]) continue;
        done[size_t(node)] = 1;
        // The goal lies within an edge, so reaching an entry node only proposes a total: 200 to
        // the node plus 40 beyond makes 240. The search goes on, as the other entry may be
        // cheaper.
        if (g[size_t(node)] + finish[size_t(node)] < best) {
            best = g[size_t(node)] + finish[size_t(node)];
            bestNode = node;
        }
        for (int e : nodes_[size_t(node)].out) {
            const Edge& edge = edges_[size_t(e)];
            if (!Open(edge)) continue;
            const float cost = g[size_t(node)] + edge.length;
            if (cost < g[size_t(edge.to)]) {
                g[size_t(edge.to)] = cost;
                // A seeded node reached more cheaply by an edge gets a via and so no longer counts
                // as a start.
                via[size_t(edge.to)] = e;
                open.push({cost + h(edge.to), edge.to});
            }
        }
    }
    if (bestNode < 0) return route;

    std::vector<int> chain; // edges from the start node to bestNode
    int node = bestNode;
    // Walks back until a node no edge reached. That is the start node, and it stays in node for
    // the setOff lookup below.
    while (via[size_t(node)] >= 0) {
        chain.push_back(via[size_t(node)]);
        node = edges_[size_t(via[size_t(node)])].from;
    }
    std::reverse(chain.begin(), chain.end());

    route.found = true;
    route.length = a.distance + best + b.distance;
    Append(route.points, start);
    Append(route.points, a.point);
    // On an edge of five points with the start in segment 2, going forward adds points 3 and 4,
    // going back adds 2, 1 and 0.
    if (setOff[size_t(node)] == 1) {
        for (size_t i = size_t(a.segment) + 1; i < ea.points.size(); ++i) Append(route.points, ea.points[i]);
    } else {
        for (int i = a.segment; i >= 0; --i) Append(route.points, ea.points[size_t(i)]);
    }
    route.nodes.push_back(node);
    for (int e : chain) {
        const Edge& edge = edges_[size_t(e)];
        // Point 0 is the node the line already ends at.
        for (size_t i = 1; i < edge.points.size(); ++i) Append(route.points, edge.points[i]);
        route.nodes.push_back(edge.to);
    }
    // Again the node's own point is skipped: with five points and the goal in segment 1, the
    // forward way adds point 1, the way back 3 and 2.
    if (arrive[size_t(bestNode)] == 1) {
        for (int i = 1; i <= b.segment; ++i) Append(route.points, eb.points[size_t(i)]);
    } else {
        for (int i = int(eb.points.size()) - 2; i > b.segment; --i) Append(route.points, eb.points[size_t(i)]);
    }
    Append(route.points, b.point);
    Append(route.points, goal);
    return route;
}

} // namespace platform
