#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/traffic/LaneGraph.h"

namespace platform {

// The lane graphs of the road files, each read and built once per world: the traffic and every
// computer-driven car of a scene share one.
class RoadGraphs : public engine::WorldService {
public:
    static RoadGraphs& Instance() { return engine::World::Current().Service<RoadGraphs>(); }

    // The graph of `file` (relative to the content folder, e.g. "roads/TestAlani.roads.json"),
    // or null with the reason logged once per file.
    std::shared_ptr<const LaneGraph> Get(const std::string& file);
    // Puts a graph under a name without a file (tests).
    void Add(const std::string& file, std::shared_ptr<const LaneGraph> graph) { graphs_[file] = std::move(graph); }

private:
    std::map<std::string, std::shared_ptr<const LaneGraph>> graphs_; // null: the file failed
};

} // namespace platform
