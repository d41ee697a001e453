// One physics step with real cars: 41 "Golf-1" resources (four ray-cast wheels each, engine,
// gearbox) driving on a 1 km square ground mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "physics/MeshCollider.h"
#include "scene/ResourceLibrary.h"
#include "vehicle/VehicleController.h"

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

void BM_PhysicsStepWith41DrivingCars(benchmark::State& state) {
    World world;
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    BuildGround(world);
    std::vector<platform::VehicleController*> cars;
    for (int i = 0; i < 41; ++i) {
        const Vec3 at{float(i % 7 - 3) * 25.0f, 0.5f, float(i / 7 - 3) * 25.0f};
        SceneObject* car = world.Resources().Instantiate("Golf-1", at, Quat::Euler(0, float(i * 47 % 360), 0));
        if (!car) {
            state.SkipWithError("no car");
            return;
        }
        auto* controller = car->GetComponent<platform::VehicleController>();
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
}
BENCHMARK(BM_PhysicsStepWith41DrivingCars)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
