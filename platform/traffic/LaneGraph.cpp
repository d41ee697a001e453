/*
 * Turns a road network into lanes a car can follow and answers questions about them: places,
 * headings, the nearest lane, routes and lights. The constructor first measures the room each node
 * needs, then cuts the road lanes to that room, then joins them with curved turn connections; each
 * step reads what the one before it stored. A lane's id is its index in lanes_, and road lanes
 * come before connections. Going along `next` alternates between the two kinds: road lane,
 * connection, road lane. The queries are const and work from `along`, the running length AddLane
 * computes for each lane.
 */
#include "platform/traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace platform {

using engine::Vec3;

namespace {

// Height is dropped, so a slope does not change a heading. A vector with almost no flat length
// gives Forward instead of a division by zero.
Vec3 FlatUnit(const Vec3& v) {
    const Vec3 h = v.Horizontal();
    const float len = h.Length();
    return len > 1e-5f ? h / len : Vec3::Forward();
}

// Right of a heading, on the ground (Y up, Z forward, X right).
Vec3 RightOf(const Vec3& heading) { return {heading.z, 0, -heading.x}; }

// The polyline moved sideways by `offset` metres to its right, each corner along the mean of
// its two segments' normals.
std::vector<Vec3> Offset(const std::vector<Vec3>& line, float offset) {
    // Needs at least two points: the first one has no segment before it and borrows the direction
    // of the one after, as the last borrows the one before.
    std::vector<Vec3> out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec3 in = i > 0 ? FlatUnit(line[i] - line[i - 1]) : FlatUnit(line[1] - line[0]);
        const Vec3 outDir = i + 1 < line.size() ? FlatUnit(line[i + 1] - line[i]) : in;
        Vec3 normal = RightOf(in) + RightOf(outDir);
        const float len = normal.Length();
        // Where the line doubles straight back, the two normals cancel out and the incoming one is
        // used alone.
        normal = len > 1e-4f ? normal / len : RightOf(in);
        // A corner keeps the lane's width on both of its segments.
        const float cosHalf = std::max(0.35f, engine::Dot(normal, RightOf(in)));
        // At a right-angle corner cosHalf is 0.707, so a 3 m offset moves the corner 4.24 m along
        // the diagonal and both segments end up 3 m away. The 0.35 floor limits this stretch to
        // about 2.9 times at hairpins.
        out.push_back(line[i] + normal * (offset / cosHalf));
    }
    return out;
}

// Running length up to each point, starting at 0 and never falling, which the binary searches in
// Sample and DirectionAt depend on.
std::vector<float> Along(const std::vector<Vec3>& points) {
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + engine::Distance(points[i - 1], points[i]);
    return along;
}

// Needs at least one point; `s` outside the line gives its nearer end. With along = {0, 10, 25}
// and s = 16, the first entry beyond s is index 2, so the result lies (16 - 10) / 15 = 0.4 of the
// way from point 1 to point 2.
Vec3 Sample(const std::vector<Vec3>& points, const std::vector<float>& along, float s) {
    if (points.size() == 1) return points[0];
    s = std::clamp(s, 0.0f, along.back());
    const size_t i = size_t(std::upper_bound(along.begin(), along.end(), s) - along.begin());
    // At the very end no entry is beyond `s` and the search returns the size; the clamp brings it
    // back to the last segment.
    const size_t b = std::clamp<size_t>(i, 1, points.size() - 1);
    const float span = along[b] - along[b - 1];
    const float t = span > 1e-6f ? (s - along[b - 1]) / span : 0.0f;
    return engine::Lerp(points[b - 1], points[b], t);
}

// The part of a polyline between `start` and `end` metres along it.
std::vector<Vec3> Cut(const std::vector<Vec3>& points, float start, float end) {
    const std::vector<float> along = Along(points);
    std::vector<Vec3> out{Sample(points, along, start)};
    // Corners within a centimetre of a cut are left out, since the sampled end already stands
    // there and a tiny segment would give a poor direction.
    for (size_t i = 0; i < points.size(); ++i)
        if (along[i] > start + 0.01f && along[i] < end - 0.01f) out.push_back(points[i]);
    out.push_back(Sample(points, along, end));
    return out;
}

// Signed angle from `in` to `out`, both flat. Heading +Z and leaving along +X gives cross = 1 and
// dot = 0, so 90 degrees: a right turn. The U-turn test comes first because it covers both signs.
Turn TurnBetween(const Vec3& in, const Vec3& out) {
    const float cross = in.z * out.x - in.x * out.z; // > 0 turning right
    const float degrees = std::atan2(cross, engine::Dot(in, out)) * 57.29578f;
    if (std::abs(degrees) > 150) return Turn::UTurn;
    if (degrees > 35) return Turn::Right;
    if (degrees < -35) return Turn::Left;
    return Turn::Straight;
}

} // namespace

// Every road end and signal must name a node of the network, because the index NodeIndex finds is
// used unchecked; the road file reader refuses files that break this.
LaneGraph::LaneGraph(RoadNetwork network) : net_(std::move(network)) {
    nodeRadius_.assign(net_.nodes.size(), 1.0f);
    nodeRoads_.assign(net_.nodes.size(), 0);
    nodeSignal_.assign(net_.nodes.size(), -1);
    std::vector<float> halfWidth(net_.nodes.size(), 0.0f);
    for (const RoadNetwork::Road& road : net_.roads) {
        // The wider direction counts: two lanes each way of 3.5 m give 7 m. The node's radius is
        // then 9.5 m at a junction, 3.5 m at a bend and 8 m at a dead end.
        const float half = float(std::max(road.forwardLanes, road.backwardLanes)) * road.laneWidth;
        for (int node : {road.from, road.to}) {
            const int n = NodeIndex(node);
            ++nodeRoads_[size_t(n)];
            halfWidth[size_t(n)] = std::max(halfWidth[size_t(n)], half);
        }
    }
    for (size_t i = 0; i < net_.signals.size(); ++i) nodeSignal_[size_t(NodeIndex(net_.signals[i].node))] = int(i);
    for (size_t n = 0; n < net_.nodes.size(); ++n) {
        // A junction keeps its lanes clear of the crossing roads; a bend or a dead end needs
        // only room to turn.
        if (nodeRoads_[n] >= 3 || nodeSignal_[n] >= 0) nodeRadius_[n] = halfWidth[n] + 2.5f;
        else if (nodeRoads_[n] == 2) nodeRadius_[n] = std::max(1.0f, halfWidth[n] * 0.5f);
        else nodeRadius_[n] = halfWidth[n] + 1.0f;
    }
    // The radii must be final here, since they decide where the lanes stop; connections then start
    // from the finished lane ends.
    BuildRoadLanes();
    BuildConnections();
}

// Maps an id from the file to a position in the per-node vectors; ids may be in any order and have
// gaps. -1 when unknown.
int LaneGraph::NodeIndex(int id) const {
    for (size_t i = 0; i < net_.nodes.size(); ++i)
        if (net_.nodes[i].id == id) return int(i);
    return -1;
}

float LaneGraph::NodeRadius(int node) const {
    const int n = NodeIndex(node);
    return n < 0 ? 0.0f : nodeRadius_[size_t(n)];
}

int LaneGraph::RoadsAt(int node) const {
    const int n = NodeIndex(node);
    return n < 0 ? 0 : nodeRoads_[size_t(n)];
}

// The id has to equal the lane's place in lanes_, as At looks lanes up by it. Lengths are computed
// here, so callers fill in only the points.
int LaneGraph::AddLane(Lane lane) {
    lane.id = int(lanes_.size());
    lane.along = Along(lane.points);
    lanes_.push_back(std::move(lane));
    return lanes_.back().id;
}

void LaneGraph::BuildRoadLanes() {
    for (const RoadNetwork::Road& road : net_.roads) {
        std::vector<Vec3> centre{net_.FindNode(road.from)->position};
        centre.insert(centre.end(), road.points.begin(), road.points.end());
        centre.push_back(net_.FindNode(road.to)->position);
        // Bend points on top of each other would have no direction.
        centre.erase(std::unique(centre.begin(), centre.end(),
                                 [](const Vec3& a, const Vec3& b) { return engine::Distance(a, b) < 0.05f; }),
                     centre.end());
        // A road whose points all collapsed into one gets a 10 cm stub, so that Offset has a
        // segment to work with.
        if (centre.size() < 2) centre.push_back(centre[0] + Vec3{0, 0, 0.1f});
        // Backward lanes run along the reversed line, so one positive offset puts either direction
        // on the right of its own travel.
        std::vector<Vec3> reversed(centre.rbegin(), centre.rend());
        const float length = Along(centre).back();
        float trimFrom = NodeRadius(road.from), trimTo = NodeRadius(road.to);
        // A road shorter than its junctions keeps its middle third.
        if (trimFrom + trimTo > length * 0.66f) {
            // For a 20 m road between two 9.5 m radii, 19 m exceeds 13.2 m, so both trims shrink
            // to 6.6 m and 6.8 m of lane remains.
            const float scale = length * 0.66f / (trimFrom + trimTo);
            trimFrom *= scale;
            trimTo *= scale;
        }
        for (int dir = 0; dir < 2; ++dir) {
            const bool forward = dir == 0;
            const int count = forward ? road.forwardLanes : road.backwardLanes;
            const std::vector<Vec3>& line = forward ? centre : reversed;
            for (int i = 0; i < count; ++i) {
                // A one-way road has its lanes either side of its centre line.
                const float offset = road.backwardLanes == 0 || road.forwardLanes == 0
                                         ? (float(i) + 0.5f - float(count) * 0.5f) * road.laneWidth
                                         : (float(i) + 0.5f) * road.laneWidth;
                Lane lane;
                lane.road = road.id;
                lane.forward = forward;
                lane.index = i;
                lane.fromNode = forward ? road.from : road.to;
                lane.toNode = forward ? road.to : road.from;
                lane.speed = road.speedKmh / 3.6f;
                // The reversed line begins at road.to, so the two trims change places for backward
                // lanes.
                const float start = forward ? trimFrom : trimTo, end = length - (forward ? trimTo : trimFrom);
                lane.points = Cut(Offset(line, offset), start, end);
                AddLane(std::move(lane));
            }
        }
    }
}

void LaneGraph::BuildConnections() {
    // Fixed before any connection is added: connections have this node at both ends and would
    // otherwise be taken for lanes entering and leaving it.
    const size_t roadLanes = lanes_.size();
    for (size_t n = 0; n < net_.nodes.size(); ++n) {
        const int node = net_.nodes[n].id;
        std::vector<int> in, out;
        for (size_t l = 0; l < roadLanes; ++l) {
            if (lanes_[l].toNode == node) in.push_back(int(l));
            if (lanes_[l].fromNode == node) out.push_back(int(l));
        }
        auto countOf = [&](int road, bool forward) {
            const RoadNetwork::Road* r = net_.FindRoad(road);
            return forward ? r->forwardLanes : r->backwardLanes;
        };
        for (int li : in) {
            // A copy, not a reference, so it does not depend on where lanes_ keeps its elements.
            const Lane a = lanes_[size_t(li)];
            const Vec3 inDir = DirectionAt(li, a.Length());
            const int inCount = countOf(a.road, a.forward);
            std::vector<Lane> made;
            // The second pass drops lane discipline, and runs only if the first found nothing. At
            // a T where the only way on is right, the inside lane of two fails the strict test (0
            // is not 1) and gets its turn on the second pass. A lane still ends without a `next`
            // when no other road leaves the node.
            for (int strict = 1; strict >= 0 && made.empty(); --strict) {
                for (int lo : out) {
                    const Lane& b = lanes_[size_t(lo)];
                    // Back the way it came only at a dead end.
                    if (b.road == a.road && nodeRoads_[n] > 1) continue;
                    const Vec3 outDir = DirectionAt(lo, 0);
                    // Coming back on the same road is a U-turn by definition, whatever the angle
                    // says.
                    const Turn turn = b.road == a.road ? Turn::UTurn : TurnBetween(inDir, outDir);
                    const int outCount = countOf(b.road, b.forward);
                    // Lane discipline on wide roads: left from the inside lane, right from the
                    // outside one, straight on into the same lane or the nearest there is.
                    int wanted = std::min(a.index, outCount - 1);
                    if (turn == Turn::Left || turn == Turn::UTurn) {
                        if (strict && a.index != 0) continue;
                        wanted = 0;
                    } else if (turn == Turn::Right) {
                        if (strict && a.index != inCount - 1) continue;
                        wanted = outCount - 1;
                    }
                    if (b.index != wanted) continue;
                    Lane c;
                    c.fromNode = c.toNode = node;
                    c.approachRoad = a.road;
                    c.signal = nodeSignal_[n];
                    c.turn = turn;
                    // A turn between two 50 km/h roads (13.9 m/s) is taken at about 6.2 m/s.
                    c.speed = std::min(a.speed, b.speed) * (turn == Turn::Straight ? 1.0f : 0.45f);
                    const Vec3 p0 = a.points.back(), p3 = b.points.front();
                    const float reach = std::max(1.0f, engine::Distance(p0, p3) * 0.4f);
                    // The inner control points lie on the lanes' own directions, so the Bezier
                    // curve leaves one lane and meets the other without a kink. Its first and last
                    // points are the lane ends themselves.
                    const Vec3 p1 = p0 + inDir * reach, p2 = p3 - outDir * reach;
                    constexpr int kSteps = 8;
                    for (int k = 0; k <= kSteps; ++k) {
                        const float t = float(k) / kSteps, u = 1 - t;
                        c.points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
                    }
                    c.next = {lo};
                    made.push_back(std::move(c));
                }
            }
            // Added only after the loop over `out`, because `b` refers into lanes_ and growing the
            // vector could leave it dangling.
            for (Lane& c : made) {
                const int id = AddLane(std::move(c)); // may move the lanes: no reference is held over it
                lanes_[size_t(li)].next.push_back(id);
            }
        }
    }
}

Vec3 LaneGraph::PointAt(int lane, float s) const {
    const Lane& l = At(lane);
    return Sample(l.points, l.along, s);
}

// On a corner this gives the segment after it, at the lane's end the last one. BuildConnections
// relies on that for the heading into a junction.
Vec3 LaneGraph::DirectionAt(int lane, float s) const {
    const Lane& l = At(lane);
    if (l.points.size() < 2) return Vec3::Forward();
    s = std::clamp(s, 0.0f, l.Length());
    size_t b = size_t(std::upper_bound(l.along.begin(), l.along.end(), s) - l.along.begin());
    b = std::clamp<size_t>(b, 1, l.points.size() - 1);
    return FlatUnit(l.points[b] - l.points[b - 1]);
}

// Tries every segment and keeps the lowest score; on a tie the earlier lane stays. Without any
// candidate, `lane` remains -1.
LaneGraph::Where LaneGraph::Nearest(const Vec3& point, const Vec3* heading, bool connections) const {
    Where best;
    float bestScore = std::numeric_limits<float>::max();
    for (const Lane& l : lanes_) {
        if (l.IsConnection() && !connections) continue;
        for (size_t i = 1; i < l.points.size(); ++i) {
            const Vec3 a = l.points[i - 1], b = l.points[i];
            const Vec3 ab = b - a;
            const float len2 = ab.LengthSquared();
            const float t = len2 > 1e-8f ? std::clamp(engine::Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec3 p = a + ab * t;
            const float d = engine::Distance(p, point);
            float score = d;
            // The 50 m is added to the score, not to the reported distance. An oncoming lane 2 m
            // away scores 52, so a lane running the right way wins up to that far off.
            if (heading && engine::Dot(FlatUnit(ab), FlatUnit(*heading)) < 0) score += 50.0f;
            if (score < bestScore) {
                bestScore = score;
                best = {l.id, l.along[i - 1] + std::sqrt(len2) * t, p, d};
            }
        }
    }
    return best;
}

// Dijkstra's search with seconds of driving as cost. The time on `from` is part of every route, so
// it does not affect the choice; from == to gives that one lane.
std::vector<int> LaneGraph::Route(int from, int to) const {
    if (!Valid(from) || !Valid(to)) return {};
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(lanes_.size(), inf);
    std::vector<int> previous(lanes_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[size_t(from)] = At(from).Length() / At(from).speed;
    open.push({cost[size_t(from)], from});
    while (!open.empty()) {
        const auto [c, lane] = open.top();
        open.pop();
        // An entry is not removed from the queue when a cheaper way turns up, so outdated ones are
        // skipped here.
        if (c > cost[size_t(lane)]) continue;
        // Costs are positive and the cheapest entry comes out first, so the cost of `to` is final
        // once it is popped.
        if (lane == to) break;
        for (int next : At(lane).next) {
            const float nc = c + At(next).Length() / std::max(0.5f, At(next).speed);
            if (nc < cost[size_t(next)]) {
                cost[size_t(next)] = nc;
                previous[size_t(next)] = lane;
                open.push({nc, next});
            }
        }
    }
    if (cost[size_t(to)] == inf) return {};
    std::vector<int> route;
    for (int lane = to; lane >= 0; lane = lane == from ? -1 : previous[size_t(lane)]) route.push_back(lane);
    std::reverse(route.begin(), route.end());
    return route;
}

// Phases take turns, each lasting green + amber + allRed. With 20 + 3 + 2 s and two phases the
// cycle is 50 s: at 47 s phase 1 is 22 s in, so its roads see amber and the others red.
Light LaneGraph::SignalLight(int signal, int road, double seconds) const {
    if (signal < 0 || size_t(signal) >= net_.signals.size()) return Light::None;
    const RoadNetwork::Signal& s = net_.signals[size_t(signal)];
    const double step = double(s.green) + s.amber + s.allRed;
    const double cycle = step * double(s.phases.size());
    double t = std::fmod(seconds + s.offset, cycle);
    // fmod keeps the sign of its input, so a negative offset can give a negative time.
    if (t < 0) t += cycle;
    // Rounding could push t / step up to the number of phases; the min keeps the index in range.
    // It needs at least one phase.
    const size_t phase = std::min(s.phases.size() - 1, size_t(t / step));
    const double into = t - double(phase) * step;
    const auto& roads = s.phases[phase];
    if (std::find(roads.begin(), roads.end(), road) == roads.end()) return Light::Red;
    if (into < s.green) return Light::Green;
    if (into < double(s.green) + s.amber) return Light::Amber;
    return Light::Red;
}

Light LaneGraph::LightFor(int lane, double seconds) const {
    if (!Valid(lane)) return Light::None;
    const Lane& l = At(lane);
    // A road lane has signal -1 and so gives None; only connections carry a light.
    return SignalLight(l.signal, l.approachRoad, seconds);
}

} // namespace platform
