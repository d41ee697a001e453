// One physics step with real cars driving on a 1 km square ground mesh: 41 "Golf-1" resources
// (four ray-cast wheels each, engine, gearbox), and the same 41 dressed as a full room's cars are:
// the game's eight car prefabs in turn, each dressed from its owner's record (paint, stickers,
// wheels, spoiler, engine and suspension; every fourth one a police car with its siren, livery
// and police collider, the others with their health bar over the roof), under a camera the
// health bars turn to face.
//   build/bench/engine_bench --benchmark_filter=PhysicsStepWith41
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ResourceLibrary.h"
#include "garage/CarCustomization.h"
#include "garage/HealthBarDisplay.h"
#include "platform/vehicle/CarRecord.h"
#include "platform/vehicle/PoliceSiren.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace engine;

void BuildGround(World& world) {
    constexpr int kCells = 100;
    constexpr float kCell = 10.0f, kHalf = 500.0f;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            vertices.push_back({float(x) * kCell - kHalf, 0, float(z) * kCell - kHalf});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int i = z * (kCells + 1) + x;
            triangles.insert(triangles.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
        }
    world.CreateObject("Ground")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

// How the room's players dressed car `i`.
platform::CarRecord RecordOfCar(int i) {
    platform::CarRecord record;
    record.carColor = {float(i % 5) * 0.2f, 0.4f, 1.0f - float(i % 3) * 0.3f};
    record.windowsColor = {0.1f, 0.1f, 0.15f};
    record.windowsColorAlpha = 0.6f;
    record.carStickers = i % 3;
    record.carStickersColor = {1, 1, 1};
    record.carStickersColorAlpha = 1;
    record.carWheel = i % 4;
    record.carWheelsColor = {0.8f, 0.8f, 0.8f};
    record.carWheelsColorAlpha = 1;
    record.carEngine = i % 3;
    record.carSpoilers = i % 4 - 1;
    record.PlayAsCop = i % 4 == 0 ? 1 : 0;
    return record;
}

void StepWith41DrivingCars(benchmark::State& state, bool fullyDressed) {
    World world;
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    BuildGround(world);
    if (fullyDressed) {
        SceneObject* eye = world.CreateObject("Camera");
        eye->SetLocalPosition({0, 30, -120});
        eye->AddComponent<Camera>();
    }
    std::vector<platform::VehicleController*> cars;
    for (int i = 0; i < 41; ++i) {
        const Vec3 at{float(i % 7 - 3) * 25.0f, 0.5f, float(i / 7 - 3) * 25.0f};
        const std::string prefab = fullyDressed ? "Golf-" + std::to_string(i % 8 + 1) : "Golf-1";
        SceneObject* car = world.Resources().Instantiate(prefab, at, Quat::Euler(0, float(i * 47 % 360), 0));
        auto* controller = car ? car->GetComponent<platform::VehicleController>() : nullptr;
        if (!controller) {
            state.SkipWithError(("no car from " + prefab).c_str());
            return;
        }
        if (fullyDressed) {
            auto* look = car->GetComponent<CarCustomization>();
            if (!look) {
                state.SkipWithError(("no CarCustomization on " + prefab).c_str());
                return;
            }
            look->ApplyRecord(RecordOfCar(i));
        }
        controller->engineRunning = true;
        cars.push_back(controller);
    }
    for (int i = 0; i < 50; ++i) world.RunFrame(0.02f); // settled on their wheels
    int step = 0;
    for (auto _ : state) {
        // Drive in circles, with throttle coming and going, so nothing sleeps.
        for (size_t i = 0; i < cars.size(); ++i) {
            cars[i]->throttleInput = ((step / 100 + int(i)) % 3) ? 1.0f : 0.0f;
            cars[i]->steerInput = 0.4f;
        }
        world.RunFrame(0.02f);
        ++step;
    }
    state.counters["behaviours"] = double(world.LiveBehaviourCount());
    state.counters["health_bars_shown"] = double(world.FindAllComponents<HealthBarDisplay>().size());
    state.counters["sirens_on"] = double(world.FindAllComponents<platform::PoliceSiren>().size());
}

void BM_PhysicsStepWith41DrivingCars(benchmark::State& state) { StepWith41DrivingCars(state, false); }
BENCHMARK(BM_PhysicsStepWith41DrivingCars)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PhysicsStepWith41DrivingCarsFullyDressed(benchmark::State& state) { StepWith41DrivingCars(state, true); }
BENCHMARK(BM_PhysicsStepWith41DrivingCarsFullyDressed)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
