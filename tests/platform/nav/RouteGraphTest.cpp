#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nav/RouteGraph.h"
#include "platform/nav/RoutePlanner.h"

namespace {

using engine::Vec3;
using platform::RoadNetwork;
using platform::RouteGraph;

// Two rows of three crossroads 100 m apart (A B C along z = 0, D E F along z = 100), every
// road two-way unless made one-way, and an island road far off that joins nothing:
//   D --4-- E --5-- F
//   |       |       |
//   2       3       6
//   |       |       |
//   A --0-- B --1-- C          G --7-- H
RoadNetwork Grid(bool bcOneWay = false) {
    RoadNetwork net;
    const Vec3 at[] = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, 0, 100}, {100, 0, 100}, {200, 0, 100},
                       {1000, 0, 0}, {1100, 0, 0}};
    for (int i = 0; i < 8; ++i) net.nodes.push_back({i, at[i]});
    const int ends[][2] = {{0, 1}, {1, 2}, {0, 3}, {1, 4}, {3, 4}, {4, 5}, {2, 5}, {6, 7}};
    for (int i = 0; i < 8; ++i) {
        RoadNetwork::Road road;
        road.id = i;
        road.from = ends[i][0];
        road.to = ends[i][1];
        net.roads.push_back(road);
    }
    if (bcOneWay) net.roads[1].backwardLanes = 0; // B -> C only
    return net;
}

bool Passes(const RouteGraph::Route& route, const Vec3& p) {
    return std::any_of(route.points.begin(), route.points.end(),
                       [&](const Vec3& q) { return std::abs(q.x - p.x) < 0.01f && std::abs(q.z - p.z) < 0.01f; });
}

struct RouteCase {
    const char* name;
    bool bcOneWay;
    RouteGraph::Closed closed;
    Vec3 start, goal;
    bool found;
    float length;
    std::vector<Vec3> passes;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

const RouteCase kRoutes[] = {
    {"StraightAlongTheRow", false, {}, {0, 0, -5}, {200, 0, 5}, true, 210, {{100, 0, 0}}},
    // Off the road at both ends: the way to the road and back off it counts.
    {"FromBesideTheRoads", false, {}, {50, 0, 8}, {150, 0, -6}, true, 114, {{50, 0, 0}, {100, 0, 0}, {150, 0, 0}}},
    {"AheadOnTheSameRoad", false, {}, {20, 0, 0}, {80, 0, 0}, true, 60, {}},
    {"BackOnATwoWayRoad", false, {}, {150, 0, 0}, {50, 0, 0}, true, 100, {{100, 0, 0}}},
    // One way B -> C: from its middle back towards A the car goes on to C and round.
    {"RoundAOneWayRoad", true, {}, {150, 0, 0}, {50, 0, 0}, true, 400, {{200, 0, 0}, {200, 0, 100}, {100, 0, 100}}},
    // Road B-C closed: round by the top row.
    {"RoundAClosedRoad", false, {1}, {0, 0, 0}, {200, 0, 0}, true, 400, {{200, 0, 100}}},
    {"ToAnIsland", false, {}, {0, 0, 0}, {1050, 0, 0}, false, 0, {}},
};

class RouteSearch : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteSearch, FindsTheShortestOpenWay) {
    const RouteCase& c = GetParam();
    const RouteGraph graph(Grid(c.bcOneWay));
    const RouteGraph::Route route = graph.Find(c.start, c.goal, c.closed);
    ASSERT_EQ(route.found, c.found);
    if (!c.found) return;
    EXPECT_NEAR(route.length, c.length, 0.01f);
    ASSERT_GE(route.points.size(), 2u);
    EXPECT_TRUE(Passes(route, c.start));
    EXPECT_TRUE(Passes(route, c.goal));
    EXPECT_TRUE(Passes({true, 0, {route.points.front()}, {}}, c.start)) << "the line starts at the car";
    EXPECT_TRUE(Passes({true, 0, {route.points.back()}, {}}, c.goal)) << "and ends at the goal";
    for (const Vec3& p : c.passes) EXPECT_TRUE(Passes(route, p)) << "misses " << p.x << "," << p.z;
    // The drawn line is as long as the route says: no stray jumps between its points.
    float drawn = 0;
    for (size_t i = 1; i < route.points.size(); ++i)
        drawn += std::hypot(route.points[i].x - route.points[i - 1].x, route.points[i].z - route.points[i - 1].z);
    EXPECT_NEAR(drawn, route.length, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteSearch, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteSearch, AClosedRoadTakesNoEndOfTheRoute) {
    const RouteGraph graph(Grid());
    // Beside road B-C, closed: the goal is taken to the nearest open road (C-F's foot).
    const RouteGraph::Route route = graph.Find({0, 0, 0}, {150, 0, 3}, {1});
    ASSERT_TRUE(route.found);
    for (const Vec3& p : route.points)
        EXPECT_FALSE(p.z == 0 && p.x > 100.01f && p.x < 199.99f) << "on the closed road at x " << p.x;
}

TEST(RouteSearch, ListsTheCrossroadsPassedInOrder) {
    const RouteGraph graph(Grid());
    const RouteGraph::Route route = graph.Find({0, 0, 70}, {200, 0, 70}, {});
    ASSERT_TRUE(route.found);
    // Up A-D to D, then D E F, then down F-C: D (3), E (4), F (5).
    EXPECT_EQ(route.nodes, (std::vector<int>{3, 4, 5}));
    EXPECT_NEAR(route.length, 30 + 200 + 30, 0.01f);
}

// The planner hands each answer over whole, and only the newest.
TEST(RoutePlanner, HandsOverTheNewestAnswerWhole) {
    auto graph = std::make_shared<RouteGraph>(Grid());
    platform::RoutePlanner planner(graph);
    EXPECT_FALSE(planner.Take()) << "nothing asked yet";

    planner.Ask({1, {0, 0, 0}, {200, 0, 100}, {}});
    planner.WaitIdle();
    auto first = planner.Take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 1u);
    const RouteGraph::Route expected = graph->Find({0, 0, 0}, {200, 0, 100});
    EXPECT_EQ(first->route.points.size(), expected.points.size());
    EXPECT_EQ(first->route.nodes, expected.nodes);
    EXPECT_FALSE(planner.Take()) << "an answer is handed over once";

    // Questions asked in a row: whichever ran, the last one's answer is what comes.
    for (uint64_t id = 2; id <= 20; ++id) planner.Ask({id, {0, 0, float(id)}, {200, 0, 0}, {}});
    planner.WaitIdle();
    auto last = planner.Take();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 20u);
    EXPECT_TRUE(Passes(last->route, {0, 0, 20}));
    EXPECT_FALSE(planner.Take());
}

} // namespace
