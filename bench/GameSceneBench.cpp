// One frame of the real "GameScene" in free ride, headless, the way `game --headless --scene
// GameScene` runs it (world prepared and frames run by app/game/GameLoop, the same code the game
// uses), with the city's traffic (about 40 cars round the player) and its chase group (8 cars)
// about, and 1 to 64 cars driving besides: the player's own car on the gas and steering right, and extra
// cars built from the game's car prefabs (Golf-1..Golf-8 in turn) on the open ground by the
// parking lot, each with its throttle held and some steering so it keeps driving round. One
// iteration is one 1/60 s frame; the scene has run 300 frames before the timing starts.
//   build/bench/engine_bench --benchmark_filter=GameSceneFreeRide
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/game/ControlHolds.h"
#include "app/game/GameLoop.h"
#include "career/CareerKeys.h"
#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"
#include "platform/aidriver/AiDriver.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {

using namespace engine;

constexpr int kCarPrefabs = 8;
constexpr int kSettleFrames = 300;

// Extra cars stand 12 m apart in rows of eight round the middle of the open ground (the parking
// lot and its surroundings have no blocks for ±130 m), clear of the player's spawn point.
Vec3 ExtraCarSpot(int index) {
    constexpr float kSpacing = 12.0f;
    return {float(index % 8 - 4) * kSpacing, 0.6f, 20.0f + float(index / 8 - 4) * kSpacing};
}

void BM_GameSceneFreeRide(benchmark::State& state) {
    const int cars = int(state.range(0));
    World world;
    std::string error;
    if (!PrepareGameWorld(world, RAMPCITY_CONTENT_DIR, true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.Prefs().SetInt(Keys::GameplayType, 2);
    world.Prefs().SetInt(CareerKeys::isMultiplayer, 0);
    world.Prefs().SetInt(Keys::currentSelectedCar, 1);
    world.Prefs().SetInt(Keys::TrafikSistemi, 1); // the traffic shown, as the first run leaves it
    if (!world.Scenes().LoadSceneNow("GameScene")) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    RunHeadlessFrame(world);
    auto* manager = platform::VehicleSceneManager::Instance();
    if (!manager || !manager->activePlayerVehicle.Get()) {
        state.SkipWithError("free ride spawned no player car");
        return;
    }
    std::vector<platform::VehicleController*> extras;
    for (int i = 0; i + 1 < cars; ++i) {
        const std::string prefab = "Golf-" + std::to_string(i % kCarPrefabs + 1);
        SceneObject* car = world.Resources().Instantiate(prefab, ExtraCarSpot(i), Quat::Euler(0, float(i * 47 % 360), 0));
        auto* controller = car ? car->GetComponent<platform::VehicleController>() : nullptr;
        if (!controller) {
            state.SkipWithError(("no car from " + prefab).c_str());
            return;
        }
        controller->StartEngine();
        extras.push_back(controller);
    }
    // The player drives through the on-screen controls, as a play-through's `hold` does.
    ControlHolds thumbs;
    bool controlsHeld = false;
    auto drive = [&] {
        if (!controlsHeld) {
            std::string refused;
            controlsHeld = thumbs.Hold(world, "gas", 1e9, refused) && thumbs.Hold(world, "right", 1e9, refused);
        }
        for (platform::VehicleController* car : extras) {
            car->throttleInput = 1.0f;
            car->steerInput = 0.4f;
        }
    };
    for (int i = 0; i < kSettleFrames; ++i) {
        drive();
        RunHeadlessFrame(world);
    }
    if (!controlsHeld) {
        state.SkipWithError("the free ride HUD has no gas and right controls");
        return;
    }
    for (auto _ : state) {
        drive();
        RunHeadlessFrame(world);
    }
    // The cars are still on the move at the end, or the frames timed were of parked cars.
    platform::VehicleController* player = manager->activePlayerVehicle.Get();
    float extraKmh = 0;
    for (platform::VehicleController* car : extras) extraKmh += car->speed;
    state.counters["cars"] = cars;
    state.counters["player_kmh"] = player ? player->speed : 0;
    state.counters["others_mean_kmh"] = extras.empty() ? 0 : extraKmh / float(extras.size());
    state.counters["behaviours"] = double(world.LiveBehaviourCount());
    const auto* traffic = platform::TrafficSystem::Instance();
    state.counters["traffic"] = traffic ? traffic->AliveCount() : 0;
    state.counters["chase"] = double(world.ActiveComponents<platform::AiDriver>().size());
}
BENCHMARK(BM_GameSceneFreeRide)->ArgName("cars")->Arg(1)->Arg(8)->Arg(16)->Arg(32)->Arg(64)
    ->Unit(benchmark::kMillisecond)->Iterations(300); // 5 game seconds; a fixed count builds the scene once

} // namespace
