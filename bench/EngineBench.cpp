// Per-frame cost of the engine's hook dispatch and the cost of loading a large scene.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {

// A behaviour with the hooks a typical game behaviour overrides.
class BenchSpinner : public engine::Behaviour {
public:
    float speed = 90;
    float angle = 0;
    engine::Ref<engine::SceneObject> target;
    void OnFrame() override { angle += speed * (1.0f / 60.0f); }
    void OnPhysicsStep() override { angle -= 0.001f; }
};

} // namespace

REFLECT_TYPE(BenchSpinner) {
    FIELD(speed);
    FIELD(target);
}

namespace {

void BM_FrameWith10000Behaviours(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("Spinner")->AddComponent<BenchSpinner>();
    world.RunFrame(1.0f / 60.0f); // first frames are out of the way
    for (auto _ : state) world.RunFrame(1.0f / 60.0f);
    state.counters["behaviours"] = double(world.LiveBehaviourCount());
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMillisecond);

// 100 rows of 99 children under a row object: 10,000 objects, each with a behaviour whose
// reference points at its row.
std::string GeneratedSceneText() {
    engine::Json objects = engine::Json::array();
    for (int row = 0; row < 100; ++row) {
        engine::Json children = engine::Json::array();
        const std::string rowName = "Row" + std::to_string(row);
        for (int i = 0; i < 99; ++i) {
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"position", {i * 2.0, 0, row * 2.0}},
                                {"components", {{{"type", "BenchSpinner"}, {"speed", i}, {"target", {{"ref", rowName}}}}}}});
        }
        objects.push_back({{"name", rowName}, {"children", children}});
    }
    return engine::Json{{"objects", objects}}.dump();
}

void BM_Load10000ObjectScene(benchmark::State& state) {
    engine::World world;
    world.Scenes().SetBuildList({"Generated"});
    const std::string text = GeneratedSceneText();
    for (auto _ : state) {
        engine::Json document = engine::Json::parse(text);
        if (!world.Scenes().LoadSceneFromData("Generated", document)) state.SkipWithError("load failed");
    }
    state.counters["objects"] = 10000;
}
BENCHMARK(BM_Load10000ObjectScene)->Unit(benchmark::kMillisecond);

} // namespace
