#pragma once
// Small road networks written as their generator writes them, for the lane graph's tests.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/traffic/LaneGraph.h"

namespace roadtest {

// A crossing at the origin, arms `arm` metres long to the west (road 0), east (1), south (2)
// and north (3), each from the crossing outwards, `lanes` each way; with `signal`, lights in two
// phases: east-west, then north-south, 10 s green, 2 s amber, 1 s all red.
inline nlohmann::json Crossing(float arm = 100, int lanes = 1, bool signal = false) {
    nlohmann::json doc;
    doc["nodes"] = {{{"id", 0}, {"position", {0, 0, 0}}}, {{"id", 1}, {"position", {-arm, 0, 0}}},
                    {{"id", 2}, {"position", {arm, 0, 0}}},  {{"id", 3}, {"position", {0, 0, -arm}}},
                    {{"id", 4}, {"position", {0, 0, arm}}}};
    doc["roads"] = nlohmann::json::array();
    for (int i = 0; i < 4; ++i)
        doc["roads"].push_back({{"id", i}, {"from", 0}, {"to", i + 1}, {"lanes", {lanes, lanes}}, {"laneWidth", 3.5},
                                {"speed", 50}, {"points", nlohmann::json::array()}});
    doc["signals"] = nlohmann::json::array();
    if (signal)
        doc["signals"].push_back({{"node", 0}, {"green", 10}, {"amber", 2}, {"allRed", 1}, {"offset", 0},
                                  {"phases", {{0, 1}, {2, 3}}}, {"heads", nlohmann::json::array()}});
    return doc;
}

inline platform::LaneGraph Graph(const nlohmann::json& doc) {
    std::string error;
    auto net = platform::ParseRoadNetwork(doc.dump(), error);
    if (!net) throw std::runtime_error(error);
    return platform::LaneGraph(std::move(*net));
}

// The lane of `road` running towards (`inbound`) or away from the crossing, lane `index`.
inline int LaneOf(const platform::LaneGraph& g, int road, bool inbound, int index = 0) {
    for (const auto& l : g.Lanes())
        if (l.road == road && l.forward != inbound && l.index == index) return l.id;
    return -1;
}

} // namespace roadtest
