/*
 * Checks the parser of road files and the lane graph built from its result, on the four-armed
 * crossing of the test data. Spoilt documents go through the parser alone and must come back with
 * an error that names the spot. Good ones go through Graph, which throws if parsing fails, and the
 * tests then walk the result by lane id: an inbound lane's next holds turn connections, and a
 * connection's next holds the lane it leads into. Each test builds its own graph, so none depends
 * on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/traffic/LaneGraph.h"
#include "tests/platform/traffic/RoadNetworkTestData.h"

using platform::LaneGraph;
using platform::Light;
using platform::Turn;
using roadtest::Crossing;
using roadtest::Graph;
using roadtest::LaneOf;

namespace {

// One way to break a good document. The name becomes part of the generated test's name, so it has
// to be unique and made of letters, digits and underscores.
struct BadFile {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    // Only a part of the expected error, since the test searches for it instead of comparing the
    // whole text.
    const char* says;
};

class MalformedRoadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedRoadFile, IsRefusedWithWhereItWentWrong) {
    // Built with signals, because some of the cases edit signals[0].
    nlohmann::json doc = Crossing(100, 1, true);
    GetParam().spoil(doc);
    std::string error;
    EXPECT_FALSE(platform::ParseRoadNetwork(doc.dump(), error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The number in brackets is a position in the array, while a number in the message's text is an
// id. Giving nodes[1] the id 0 repeats the id of nodes[0], hence "nodes[1].id: node 0 twice".
INSTANTIATE_TEST_SUITE_P(
    LaneGraph, MalformedRoadFile,
    ::testing::Values(
        BadFile{"NoNodes", [](auto& d) { d.erase("nodes"); }, "file: missing \"nodes\""},
        BadFile{"NodeTwice", [](auto& d) { d["nodes"][1]["id"] = 0; }, "nodes[1].id: node 0 twice"},
        BadFile{"PointNotThree", [](auto& d) { d["nodes"][2]["position"] = {1, 2}; }, "nodes[2].position"},
        BadFile{"PointNotFinite", [](auto& d) { d["nodes"][2]["position"] = {1, "x", 2}; }, "nodes[2].position"},
        BadFile{"RoadToNoNode", [](auto& d) { d["roads"][3]["to"] = 17; }, "roads[3].to: no node 17"},
        BadFile{"RoadOnItself", [](auto& d) { d["roads"][0]["to"] = 0; }, "roads[0]: starts and ends at node 0"},
        BadFile{"NoLanes", [](auto& d) { d["roads"][1]["lanes"] = {0, 0}; }, "roads[1].lanes: a road needs a lane"},
        BadFile{"LanesNotAPair", [](auto& d) { d["roads"][1]["lanes"] = {1}; }, "roads[1].lanes"},
        BadFile{"NegativeLanes", [](auto& d) { d["roads"][1]["lanes"] = {-1, 1}; }, "roads[1].lanes"},
        BadFile{"NoSpeed", [](auto& d) { d["roads"][2]["speed"] = 0; }, "roads[2].speed"},
        BadFile{"SpeedNotNumber", [](auto& d) { d["roads"][2]["speed"] = "fast"; }, "roads[2].speed: not a number"},
        BadFile{"NarrowLane", [](auto& d) { d["roads"][2]["laneWidth"] = 0.2; }, "roads[2].laneWidth"},
        BadFile{"BadBend", [](auto& d) { d["roads"][0]["points"] = {{1, 2, 3}, {4}}; }, "roads[0].points[1]"},
        BadFile{"PhaseRoadElsewhere",
                [](auto& d) {
                    // Node 9 and a complete road to it go in first, so that the phase is the only
                    // thing wrong: road 9 exists, but it runs from node 4 to node 9 and the signal
                    // stands at node 0.
                    d["nodes"].push_back({{"id", 9}, {"position", {0, 0, 500}}});
                    d["roads"].push_back({{"id", 9}, {"from", 4}, {"to", 9}, {"lanes", {1, 1}}, {"laneWidth", 3.5}, {"speed", 50}});
                    d["signals"][0]["phases"][0].push_back(9);
                },
                "road 9 does not reach node 0"},
        BadFile{"NoPhase", [](auto& d) { d["signals"][0]["phases"] = nlohmann::json::array(); }, "signals[0].phases: no phase"},
        BadFile{"HeadWithoutPath", [](auto& d) { d["signals"][0]["heads"] = {{{"road", 0}, {"path", ""}}}; },
                "signals[0].heads[0].path"},
        BadFile{"NotAnObject", [](auto& d) { d = nlohmann::json::array(); }, "file: not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaneGraph, TextThatIsNotJsonIsRefused) {
    std::string error;
    EXPECT_FALSE(platform::ParseRoadNetwork("{\"nodes\": [", error));
    EXPECT_EQ(error, "not JSON");
    // The string still holds "not JSON" from the call above, so the text looked for below can only
    // come from this one.
    EXPECT_FALSE(platform::LoadRoadNetwork("/nonexistent/x.roads.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(LaneGraph, TrafficKeepsToTheRightOfTheCentreLine) {
    const LaneGraph g = Graph(Crossing(100, 2));
    // Road 1 runs east from the crossing: its outbound lanes lie south of it (right, driving +x).
    const auto& outbound0 = g.At(LaneOf(g, 1, false, 0));
    const auto& outbound1 = g.At(LaneOf(g, 1, false, 1));
    const auto& inbound0 = g.At(LaneOf(g, 1, true, 0));
    // Lanes are 3.5 m wide and index 0 lies next to the centre line, so the lane middles are at
    // 3.5 / 2 = 1.75 and 3.5 * 1.5 = 5.25 m from it.
    EXPECT_NEAR(outbound0.points.front().z, -1.75f, 0.01f);
    EXPECT_NEAR(outbound1.points.front().z, -5.25f, 0.01f);
    EXPECT_NEAR(inbound0.points.front().z, 1.75f, 0.01f);
    // A lane's points are in driving order, so outbound x grows from front to back and inbound x
    // shrinks.
    EXPECT_GT(outbound0.points.back().x, outbound0.points.front().x);
    EXPECT_LT(inbound0.points.back().x, inbound0.points.front().x);
    // Lanes stop short of the crossing, leaving it to the turn connections.
    EXPECT_GT(outbound0.points.front().x, g.NodeRadius(0) - 0.01f);
}

TEST(LaneGraph, EachApproachTurnsLeftRightAndGoesStraightButNeverBack) {
    const LaneGraph g = Graph(Crossing());
    const int fromWest = LaneOf(g, 0, true);
    std::vector<Turn> turns;
    std::vector<int> roads;
    for (int c : g.At(fromWest).next) {
        const auto& connection = g.At(c);
        EXPECT_TRUE(connection.IsConnection());
        EXPECT_EQ(connection.approachRoad, 0);
        turns.push_back(connection.turn);
        roads.push_back(g.At(connection.next.at(0)).road);
    }
    // The order of next is not part of the contract, so the roads are sorted before comparing.
    // Road 0 is absent from the list, which is what rules out turning back.
    std::sort(roads.begin(), roads.end());
    EXPECT_EQ(roads, (std::vector<int>{1, 2, 3}));
    // Coming from the west (driving +x), south (road 2) is right and north (road 3) left.
    for (size_t i = 0; i < turns.size(); ++i) {
        // Sorting broke the pairing of roads with turns, so the road is looked up again: from the
        // lane to its i-th connection, and from there to the lane it enters.
        const int road = g.At(g.At(g.At(fromWest).next[i]).next[0]).road;
        EXPECT_EQ(turns[i], road == 1 ? Turn::Straight : road == 2 ? Turn::Right : Turn::Left) << "to road " << road;
    }
    // A dead end turns round.
    const int outboundEast = LaneOf(g, 1, false);
    // Node 2 has no road but this one, so the lane's single way on leads back along it.
    ASSERT_EQ(g.At(outboundEast).next.size(), 1u);
    EXPECT_EQ(g.At(g.At(outboundEast).next[0]).turn, Turn::UTurn);
}

TEST(LaneGraph, WideRoadsTurnLeftFromTheInsideLaneAndRightFromTheOutside) {
    // With two lanes each way, index 0 is the inside lane and index 1 the outside one.
    const LaneGraph g = Graph(Crossing(100, 2));
    for (int index : {0, 1}) {
        for (int c : g.At(LaneOf(g, 0, true, index)).next) {
            const auto& connection = g.At(c);
            if (connection.turn == Turn::Left) {
                EXPECT_EQ(index, 0);
            } else if (connection.turn == Turn::Right) {
                EXPECT_EQ(index, 1);
            } else {
                // Going straight on keeps the lane: index 0 enters index 0 of the road opposite,
                // and 1 enters 1.
                EXPECT_EQ(g.At(connection.next[0]).index, index);
            }
        }
    }
}

TEST(LaneGraph, RoutesThroughTheCrossingAndNotAgainstAOneWayRoad) {
    nlohmann::json doc = Crossing();
    const LaneGraph g = Graph(doc);
    const std::vector<int> route = g.Route(LaneOf(g, 0, true), LaneOf(g, 3, false));
    // The inbound lane, the connection across the crossing and the outbound lane. Connections are
    // lanes with ids of their own, so they count as steps of the route.
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(g.At(route[1]).turn, Turn::Left);
    for (size_t i = 1; i < route.size(); ++i) {
        const auto& next = g.At(route[i - 1]).next;
        EXPECT_NE(std::find(next.begin(), next.end(), route[i]), next.end()) << "step " << i << " is no turn";
    }
    // North made one-way outwards: nothing comes in from it.
    doc["roads"][3]["lanes"] = {1, 0};
    const LaneGraph oneWay = Graph(doc);
    // LaneOf gives -1 when no lane matches, and here road 3 has no inbound lane left.
    EXPECT_EQ(LaneOf(oneWay, 3, true), -1);
    // The north lane ends at a node with no other road and no lane back, so there is no route and
    // the result is empty.
    EXPECT_TRUE(oneWay.Route(LaneOf(oneWay, 3, false), LaneOf(oneWay, 0, false)).empty());
}

TEST(LaneGraph, BendsAreFollowedAndTheNearestLaneRespectsTheHeading) {
    nlohmann::json doc = Crossing();
    doc["roads"][1]["points"] = {{50, 0, 0}, {70, 0, 30}};
    const LaneGraph g = Graph(doc);
    const int out = LaneOf(g, 1, false);
    const auto& lane = g.At(out);
    // Straight, the road would be 100 m. Through the two points its centre line is 50 + 36.1 +
    // 42.4 = 128.5 m, and the limit of 110 leaves room for the lane's offset and for the part left
    // to the crossing.
    EXPECT_GT(lane.Length(), 110.0f);
    const engine::Vec3 east{1, 0, 0}, west{-1, 0, 0};
    // The point is on the wrong side on purpose. At z = 0.5 the inbound lane (z = 1.75) is 1.25 m
    // away and the outbound one (z = -1.75) 2.25 m, yet heading east must pick the outbound lane.
    // The next check mirrors this.
    EXPECT_EQ(g.Nearest({20, 0, 0.5f}, &east).lane, out);
    EXPECT_EQ(g.Nearest({20, 0, -0.5f}, &west).lane, LaneOf(g, 1, true));
}

TEST(LaneGraph, SignalPhasesTakeTurnsWithAmberAndAllRed) {
    const LaneGraph g = Graph(Crossing(100, 1, true));
    struct Case {
        double seconds;
        Light eastWest, northSouth;
    };
    // A phase lasts 10 + 2 + 1 = 13 s and the whole cycle 26 s. So 24.5 s is 11.5 s into the
    // second phase, which is amber, and 26 s is the start again. Time before zero wraps as well:
    // -2 s counts as 24 s, 11 s into the second phase.
    for (const Case& c : {Case{0, Light::Green, Light::Red}, Case{9.9, Light::Green, Light::Red},
                          Case{10.5, Light::Amber, Light::Red}, Case{12.5, Light::Red, Light::Red},
                          Case{13.5, Light::Red, Light::Green}, Case{24.5, Light::Red, Light::Amber},
                          Case{26.0, Light::Green, Light::Red}, Case{-2.0, Light::Red, Light::Amber}}) {
        EXPECT_EQ(g.SignalLight(0, 0, c.seconds), c.eastWest) << c.seconds << " s";
        EXPECT_EQ(g.SignalLight(0, 1, c.seconds), c.eastWest) << c.seconds << " s";
        EXPECT_EQ(g.SignalLight(0, 2, c.seconds), c.northSouth) << c.seconds << " s";
    }
    // The connections carry their approach's light; a crossing without lights shows none.
    const int fromSouth = LaneOf(g, 2, true);
    // Whichever turn comes first in next will do, as the light belongs to the approach. Road 2 is
    // in the second phase: red at 0 s, and green at 14 s, one second after its phase begins.
    EXPECT_EQ(g.LightFor(g.At(fromSouth).next[0], 0.0), Light::Red);
    EXPECT_EQ(g.LightFor(g.At(fromSouth).next[0], 14.0), Light::Green);
    const LaneGraph plain = Graph(Crossing());
    EXPECT_EQ(plain.LightFor(plain.At(LaneOf(plain, 2, true)).next[0], 0.0), Light::None);
}

} // namespace
