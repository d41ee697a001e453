// The navigator's route search on the free ride city's road network, corner to far corner: the
// route is planned again twice a second while a target is set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/nav/RouteGraph.h"
#include "platform/traffic/RoadNetwork.h"

namespace {

const platform::RouteGraph& City() {
    static const platform::RouteGraph graph = [] {
        std::string error;
        auto net = platform::LoadRoadNetwork(std::filesystem::path(RAMPCITY_CONTENT_DIR) / "roads" / "GameScene.roads.json", error);
        if (!net) throw std::runtime_error(error);
        return platform::RouteGraph(*net);
    }();
    return graph;
}

void BM_RouteAcrossTheCity(benchmark::State& state) {
    const platform::RouteGraph& graph = City();
    // The network's own farthest-apart crossroads, a little off the road at both ends.
    engine::Vec3 lo = graph.Nodes().front().position, hi = lo;
    for (const auto& node : graph.Nodes()) {
        if (node.position.x + node.position.z < lo.x + lo.z) lo = node.position;
        if (node.position.x + node.position.z > hi.x + hi.z) hi = node.position;
    }
    lo.x += 4;
    hi.z -= 4;
    size_t points = 0;
    for (auto _ : state) {
        platform::RouteGraph::Route route = graph.Find(lo, hi);
        points += route.points.size();
        benchmark::DoNotOptimize(route);
    }
    state.counters["crossroads"] = double(graph.Nodes().size());
    state.counters["route_points"] = double(points) / double(state.iterations());
}
BENCHMARK(BM_RouteAcrossTheCity)->Unit(benchmark::kMicrosecond);

} // namespace
