// One frame of the walking avatar on foot in a built-up spot: a 1 km ground mesh with kerbs,
// steps and walls about, twenty interactable doors in reach of its walk, its follow camera
// keeping out of the walls and its IK holding a hand on a moving target; against the same
// world with no avatar in it, so the difference is the avatar's cost per frame.
//   build/bench/engine_bench --benchmark_filter=Avatar
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "platform/avatar/AvatarCamera.h"
#include "platform/avatar/AvatarController.h"
#include "platform/avatar/AvatarIK.h"
#include "platform/avatar/Interactable.h"

namespace {

using namespace engine;
using namespace platform::avatar;

void BuildSpot(World& world) {
    constexpr int kCells = 100;
    constexpr float kCell = 10.0f, kHalf = 500.0f;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) vertices.push_back({float(x) * kCell - kHalf, 0, float(z) * kCell - kHalf});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int i = z * (kCells + 1) + x;
            triangles.insert(triangles.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
        }
    world.CreateObject("Ground")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
    // Kerbs, steps and walls round a ring of eight metres, and doors on it.
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * 0.2618f;
        SceneObject* o = world.CreateObject("Block");
        const float height = i % 3 == 0 ? 0.15f : i % 3 == 1 ? 0.3f : 2.0f;
        o->SetLocalPosition({std::sin(a) * 8.5f, height / 2, std::cos(a) * 8.5f});
        o->SetLocalRotation(Quat::Euler(0, a * 57.2958f, 0));
        o->AddComponent<BoxCollider>()->size = {1.5f, height, 0.6f};
    }
    for (int i = 0; i < 20; ++i) {
        const float a = float(i) * 0.314f;
        SceneObject* door = world.CreateObject("Door");
        door->SetLocalPosition({std::sin(a) * 6.5f, 1, std::cos(a) * 6.5f});
        auto* box = door->AddComponent<BoxCollider>();
        box->size = {0.5f, 2, 0.5f};
        box->isTrigger = true;
        door->AddComponent<Interactable>();
    }
}

SceneObject* Bone(World& world, const char* name, SceneObject* parent, const Vec3& at) {
    SceneObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(at);
    return o;
}

void AvatarFrame(benchmark::State& state, bool withAvatar) {
    World world;
    BuildSpot(world);
    AvatarController* avatar = nullptr;
    SceneObject* grip = world.CreateObject("Grip");
    if (withAvatar) {
        SceneObject* figure = world.CreateObject("Avatar");
        figure->SetLocalPosition({0, 0, 7});
        SceneObject* spine = Bone(world, "Spine", Bone(world, "Hips", figure, {0, 1, 0}), {0, 0.5f, 0});
        Bone(world, "HandL", Bone(world, "ForearmL", Bone(world, "ArmL", spine, {-0.2f, 0, 0}), {-0.3f, 0, 0}),
             {-0.3f, 0, 0});
        avatar = figure->AddComponent<AvatarController>();
        avatar->readInput = false;
        figure->AddComponent<AvatarIK>()->SetAbilityIkTarget(IkGoal::LeftHand, grip, 0);
        world.CreateObject("AvatarCamera")->AddComponent<AvatarCamera>()->SetCharacter(figure);
    }
    for (int i = 0; i < 20; ++i) world.RunFrame(0.02f);
    int step = 0;
    for (auto _ : state) {
        // Round the ring, running every other lap, and jumping now and then.
        if (avatar) {
            AvatarControls controls;
            const float a = float(step) * 0.01f;
            controls.move = {std::cos(a), 0, std::sin(a)};
            controls.run = (step / 600) % 2 == 1;
            controls.jump = step % 150 == 0;
            avatar->SetControls(controls);
            grip->SetLocalPosition(avatar->Position() + Vec3{-0.4f, 1.4f, 0.3f});
        }
        world.RunFrame(0.02f);
        ++step;
    }
    state.counters["behaviours"] = double(world.LiveBehaviourCount());
}

void BM_AvatarWalkingFrame(benchmark::State& state) { AvatarFrame(state, true); }
BENCHMARK(BM_AvatarWalkingFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_AvatarSpotWithoutAvatarFrame(benchmark::State& state) { AvatarFrame(state, false); }
BENCHMARK(BM_AvatarSpotWithoutAvatarFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
