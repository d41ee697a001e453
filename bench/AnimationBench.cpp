// A frame of 100 walking figures (the real Avatar prefab and its controller), as a crowd on the
// city's pavements would cost: Idle samples one clip a figure, Walk one, WalkToRun blends the
// walk and the run (two clips), and CrossFading keeps every figure between two states.
//   build/bench/engine_bench --benchmark_filter=Anim
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceLibrary.h"

namespace {

using namespace engine;

enum class Crowd { Idle, Walk, WalkToRun, CrossFading };

void RunCrowd(benchmark::State& state, Crowd crowd) {
    World world;
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        SceneObject* figure = world.Resources().Instantiate("Avatar", Vec3{float(i % 10), 0, float(i / 10)}, Quat{});
        Animator* animator = figure ? figure->GetComponent<Animator>() : nullptr;
        if (!animator || !animator->Controller()) {
            state.SkipWithError("the Avatar prefab or its controller did not load");
            return;
        }
        if (crowd != Crowd::Idle) animator->SetBool("Moving", true);
        animator->SetFloat("Speed", crowd == Crowd::WalkToRun ? 2.5f : 1.4f);
        animators.push_back(animator);
    }
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60.0f); // into the states, fades done
    int frame = 0;
    for (auto _ : state) {
        if (crowd == Crowd::CrossFading && frame++ % 10 == 0)
            for (Animator* a : animators) a->CrossFade(frame % 20 == 1 ? "Idle" : "Movement", 0.5f);
        world.RunFrame(1.0f / 60.0f);
    }
    state.counters["figures"] = double(animators.size());
    state.counters["bones"] = double(animators.size() * animators[0]->Controller()->bonePaths.size());
    // Seconds of a frame per figure ("1.2u" is 1.2 microseconds).
    state.counters["per_figure"] =
        benchmark::Counter(double(animators.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Anim100FiguresIdle(benchmark::State& state) { RunCrowd(state, Crowd::Idle); }
void BM_Anim100FiguresWalk(benchmark::State& state) { RunCrowd(state, Crowd::Walk); }
void BM_Anim100FiguresWalkToRun(benchmark::State& state) { RunCrowd(state, Crowd::WalkToRun); }
void BM_Anim100FiguresCrossFading(benchmark::State& state) { RunCrowd(state, Crowd::CrossFading); }
BENCHMARK(BM_Anim100FiguresIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Anim100FiguresWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Anim100FiguresWalkToRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Anim100FiguresCrossFading)->Unit(benchmark::kMicrosecond);

} // namespace
