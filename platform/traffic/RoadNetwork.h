#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace platform {

// A scene's road network as its generator wrote it (content/roads/<Scene>.roads.json; the
// format is at the head of content/tools/roads.py). Traffic keeps to the right.
struct RoadNetwork {
    struct Node {
        int id = 0;
        engine::Vec3 position;
    };
    struct Road {
        int id = 0;
        int from = 0, to = 0;    // node ids
        int forwardLanes = 1;    // from -> to, right of the centre line seen driving that way
        int backwardLanes = 1;   // to -> from
        float laneWidth = 3.5f;  // metres
        float speedKmh = 50;
        std::vector<engine::Vec3> points; // bends between the two nodes
    };
    struct SignalHead {
        int road = 0;     // the approach the lamp faces
        std::string path; // scene object with children "Red", "Amber" and "Green"
    };
    struct Signal {
        int node = 0;
        float green = 14, amber = 3, allRed = 1, offset = 0; // seconds
        std::vector<std::vector<int>> phases;               // road ids with green together
        std::vector<SignalHead> heads;
    };
    std::vector<Node> nodes;
    std::vector<Road> roads;
    std::vector<Signal> signals;

    const Node* FindNode(int id) const;
    const Road* FindRoad(int id) const;
};

// Reads and checks a road file. A file that cannot be read, is not JSON or breaks the format
// gives no network and `error` says where ("roads[3].from: no node 17").
std::optional<RoadNetwork> ParseRoadNetwork(const std::string& text, std::string& error);
std::optional<RoadNetwork> LoadRoadNetwork(const std::filesystem::path& file, std::string& error);

} // namespace platform
