// How each car of the game drives, flat out on a long flat straight, for every engine level the
// garage sells: 0-100 km/h, 0-160 km/h and top speed, in free ride and with the careers' extra
// power and top speed. The car is dressed by its own CarCustomization from the stored level, as
// the game does. Figures are simulated seconds, not wall time; one iteration per case.
//   build/bench/engine_bench --benchmark_filter=CarPerformance
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "garage/CustomizationKeys.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStraightM = 6000; // longer than any road of the game
constexpr float kTimeLimitS = 120;

struct Run {
    float to100 = -1, to160 = -1, top = 0, topAfterS = 0, distanceToTopM = 0;
};

// level: 0 nothing bought, 1..3 the garage's engine levels I..III (stored as 0..2).
Run DragRun(int car, int level, bool career) {
    World world;
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    world.Prefs().SetInt(Keys::GameplayType, career ? 0 : 2);
    if (level > 0) world.Prefs().SetInt(CustomizationKeys::CarEngine(car - 1), level - 1);
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z < int(kStraightM / 200) + 2; ++z) {
            SceneObject* ground = world.CreateObject("Ground");
            ground->SetLocalPosition({x * 200.0f, -0.5f, z * 200.0f});
            ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        }
    SceneObject* root = world.Resources().Instantiate("Golf-" + std::to_string(car), {0, 0.3f, 0}, Quat::Identity());
    auto* controller = root ? root->GetComponent<platform::VehicleController>() : nullptr;
    Run run;
    if (!controller) return run;
    controller->StartEngine();
    for (int i = 0; i < 150; ++i) world.RunFrame(kFrame); // engine running, settled on its springs
    const float start = float(world.time().time);
    const float startZ = root->WorldPosition().z;
    float lastGainAt = 0;
    controller->throttleInput = 1;
    while (float(world.time().time) - start < kTimeLimitS && root->WorldPosition().z - startZ < kStraightM) {
        world.RunFrame(kFrame);
        const float t = float(world.time().time) - start;
        if (run.to100 < 0 && controller->speed >= 100) run.to100 = t;
        if (run.to160 < 0 && controller->speed >= 160) run.to160 = t;
        // Top speed: where it stops gaining half a km/h.
        if (controller->speed > run.top + 0.5f) {
            run.top = controller->speed;
            lastGainAt = t;
            run.distanceToTopM = root->WorldPosition().z - startZ;
        }
        if (t - lastGainAt > 8) break;
    }
    run.top = std::max(run.top, controller->speed);
    run.topAfterS = lastGainAt;
    return run;
}

void BM_CarPerformance(benchmark::State& state) {
    const int car = int(state.range(0)), level = int(state.range(1));
    const bool career = state.range(2) != 0;
    Run run;
    for (auto _ : state) run = DragRun(car, level, career);
    state.counters["s_0_100"] = run.to100;
    state.counters["s_0_160"] = run.to160;
    state.counters["top_kmh"] = run.top;
    state.counters["top_after_s"] = run.topAfterS;
    state.counters["top_after_m"] = run.distanceToTopM;
    state.SetLabel("Golf-" + std::to_string(car) + " engine " + std::to_string(level) + (career ? " career" : " free ride"));
}
BENCHMARK(BM_CarPerformance)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), benchmark::CreateDenseRange(0, 3, 1), {0, 1}})
    ->ArgNames({"car", "engine", "career"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
