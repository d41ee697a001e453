// The UI's own work in a frame on the real main menu, apart from the rest of the
// frame: bringing the layout up to date and handing over the draw list, as the input turn and
// the front end do each frame. Settled: nothing changed. LabelChanged: one label's words change
// each frame, as a counter's would. FromScratch: the whole tree collected, laid out and drawn,
// which is what every frame cost before the UI kept its layout.
//   build/bench/engine_bench --benchmark_filter=UiMenu
#include <benchmark/benchmark.h>

#include <string>

#include "app/game/GameLoop.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

enum class UiChange { None, Label, Everything };

void RunMenuUi(benchmark::State& state, UiChange change) {
    World world;
    std::string error;
    if (!PrepareGameWorld(world, RAMPCITY_CONTENT_DIR, true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!world.Scenes().LoadSceneNow("Menu")) {
        state.SkipWithError("Menu did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) RunHeadlessFrame(world);
    UiSystem& ui = UiSystem::Instance();
    Text* label = world.FindComponent<Text>();
    if (!label) {
        state.SkipWithError("the menu shows no label");
        return;
    }
    const std::string words[2] = {label->text + " 1", label->text + " 2"};
    const uint64_t placedBefore = ui.NodesPlaced();
    int turn = 0;
    for (auto _ : state) {
        if (change == UiChange::Label) label->text = words[++turn % 2];
        if (change == UiChange::Everything) ui.Layout();
        ui.EnsureLayout();
        benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
    }
    state.counters["nodes"] = double(ui.Nodes().size());
    state.counters["placed_per_frame"] =
        benchmark::Counter(double(ui.NodesPlaced() - placedBefore) / double(state.iterations()));
}

void BM_UiMenuSettled(benchmark::State& state) { RunMenuUi(state, UiChange::None); }
void BM_UiMenuLabelChanged(benchmark::State& state) { RunMenuUi(state, UiChange::Label); }
void BM_UiMenuFromScratch(benchmark::State& state) { RunMenuUi(state, UiChange::Everything); }
BENCHMARK(BM_UiMenuSettled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiMenuLabelChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiMenuFromScratch)->Unit(benchmark::kMicrosecond);

} // namespace
