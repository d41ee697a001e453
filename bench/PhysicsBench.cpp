#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// Rocks each car back and forth along its heading, hard enough to slide it, so no car ever
// sleeps and every step pays for moving bodies.
class BenchDriver : public Behaviour {
public:
    Rigidbody* body = nullptr;
    float phase = 0;
    void OnPhysicsStep() override {
        const float t = float(World::Current().time().time);
        body->AddForce(Owner()->Forward() * (9000.0f * std::sin(t * 0.8f + phase)));
    }
};

// Counts zone visits, the cheapest handler a zone can have.
class ZoneCounter : public Behaviour {
public:
    int visits = 0;
    void OnZoneEnter(Collider&) override { ++visits; }
};

// A 1 km square of gently rolling ground as a grid of 10 m cells (20 000 triangles), a player
// car and 40 other cars on it, and optionally trigger zones scattered around them.
class CarTrack {
public:
    explicit CarTrack(int zones) {
        constexpr int kCells = 100;
        constexpr float kCell = 10.0f, kHalf = 500.0f;
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x) {
                const float px = float(x) * kCell - kHalf, pz = float(z) * kCell - kHalf;
                vertices.push_back({px, 0.4f * std::sin(px / 60.0f) * std::cos(pz / 45.0f), pz});
            }
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x) {
                const int i = z * (kCells + 1) + x;
                triangles.insert(triangles.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
            }
        world.CreateObject("Ground")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));

        for (int i = 0; i < 41; ++i) {
            // The player in the middle, the others in a grid around it 15 m apart.
            const int slot = i == 0 ? 24 : (i <= 24 ? i - 1 : i);
            SceneObject* car = world.CreateObject(i == 0 ? "Player" : "Car");
            car->SetLocalPosition({float(slot % 7 - 3) * 15.0f, 1.0f, float(slot / 7 - 3) * 15.0f});
            car->SetLocalRotation(Quat::Euler(0, float(i * 47 % 360), 0));
            car->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
            auto* body = car->AddComponent<Rigidbody>();
            body->mass = 1200;
            body->drag = 0.05f;
            body->angularDrag = 0.5f;
            auto* driver = car->AddComponent<BenchDriver>();
            driver->body = body;
            driver->phase = float(i) * 0.37f;
        }

        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < zones; ++i) {
            SceneObject* zone = world.CreateObject("Zone");
            zone->SetLocalPosition({next() * 160 - 80, 1.5f, next() * 160 - 80});
            auto* box = zone->AddComponent<BoxCollider>();
            box->size = {6, 4, 6};
            box->isTrigger = true;
            zone->AddComponent<ZoneCounter>();
        }
        for (int i = 0; i < 50; ++i) world.RunFrame(kStep); // land and get going
    }

    World world;
};

void StepCars(benchmark::State& state) {
    CarTrack track(int(state.range(0)));
    for (auto _ : state) track.world.RunFrame(kStep); // one physics step per frame
    // What the steps were made of: cars awake and on the ground, zones occupied.
    int awake = 0, grounded = 0;
    for (Rigidbody* body : track.world.FindAllComponents<Rigidbody>()) {
        awake += body->IsSleeping() ? 0 : 1;
        grounded += std::abs(body->Owner()->LocalPosition().y - 0.7f) < 1.0f ? 1 : 0;
    }
    state.counters["awake"] = awake;
    state.counters["grounded"] = grounded;
    state.counters["zonePairs"] = double(PhysicsWorld::Get(track.world).ZonePairCount());
}
BENCHMARK(StepCars)->ArgName("zones")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
