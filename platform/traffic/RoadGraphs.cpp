/*
 * Builds a lane graph from its road file on first request and returns the same shared graph
 * afterwards.
 */
#include "platform/traffic/RoadGraphs.h"

#include "engine/log/Log.h"
#include "engine/scene/ResourceLibrary.h"

namespace platform {

std::shared_ptr<const LaneGraph> RoadGraphs::Get(const std::string& file) {
    if (auto it = graphs_.find(file); it != graphs_.end()) return it->second;
    std::string error;
    const auto path = engine::World::Current().Resources().ContentDirectory() / file;
    std::optional<RoadNetwork> network = LoadRoadNetwork(path, error);
    std::shared_ptr<const LaneGraph> graph;
    if (network) graph = std::make_shared<const LaneGraph>(std::move(*network));
    else engine::Log::Error("Road network " + error);
    // Stored even when null: the lookup above tests for the entry, so a failed file is not read
    // again.
    graphs_[file] = graph;
    return graph;
}

} // namespace platform
