// A long headless free ride in "GameScene" with the city's traffic and both chase groups out (the
// thieves and the police cars together, more than a player ever meets at once), the player's
// car driven round the city's lanes by a simple driver so the traffic's ring keeps moving with
// it. Not a test and not in CI: run it by hand, e.g. for an hour,
//   build/bench/freeride_soak --minutes 60 --report-seconds 300
// Every report prints the game and wall time, the frame cost per 1/60 s step (mean and worst),
// the cars alive, the resident memory, and what went wrong since the start: a position that is
// not finite, a car below the ground, the player's car put back on the road.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "ai/CarCollider.h"
#include "app/game/GameLoop.h"
#include "career/CareerKeys.h"
#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "platform/aidriver/AiDriver.h"
#include "platform/traffic/LaneFollower.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "world/MissionsData.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Drives the player's car round the lanes at `kmh`, choosing its turns at random; put back on
// the nearest lane when it has not moved for a while.
class SoakDriver {
public:
    explicit SoakDriver(std::shared_ptr<const platform::LaneGraph> graph) : graph_(std::move(graph)) {
        way_.SetChooser([this](const platform::LaneGraph&, int, const std::vector<int>& choices) {
            return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_)];
        });
    }
    int putBack = 0;

    void Drive(platform::VehicleController& car, float dt) {
        engine::SceneObject* self = car.Owner();
        const engine::Vec3 heading = self->Forward();
        if (!way_.Started() || !way_.Track(self->WorldPosition(), 15)) Seat(self->WorldPosition(), heading);
        stuck_ = std::abs(car.speed) < 3 ? stuck_ + dt : 0;
        if (stuck_ > 6) {
            PutBack(car);
            return;
        }
        const float v = std::max(0.0f, car.speed / 3.6f);
        car.steerInput = platform::LaneFollower::SteerToward(car, way_.PointAhead(std::clamp(5 + v * 0.5f, 6.0f, 16.0f)));
        const auto& plan = way_.Plan();
        float kmh = 55;
        if (plan.size() > 1 && graph_->At(plan[1]).IsConnection())
            kmh = std::min(kmh, std::sqrt(25.0f + 2 * 4.0f * std::max(0.0f, way_.DistanceToEndOf(0))) * 3.6f);
        platform::LaneFollower::HoldSpeed(car, kmh);
    }

private:
    void Seat(const engine::Vec3& at, const engine::Vec3& heading) {
        const auto w = graph_->Nearest(at, &heading);
        way_.Start(graph_, w.lane, w.s);
    }
    void PutBack(platform::VehicleController& car) {
        engine::SceneObject* self = car.Owner();
        const engine::Vec3 heading = self->Forward();
        const auto w = graph_->Nearest(self->WorldPosition(), &heading);
        // Never onto another car: the one below would be pushed out through the road.
        for (platform::VehicleController* other : engine::World::Current().ActiveComponents<platform::VehicleController>())
            if (other != &car && (other->Owner()->WorldPosition() - w.point).Horizontal().Length() < 7) return;
        self->SetWorldPosition(w.point + engine::Vec3{0, 0.5f, 0});
        self->SetWorldRotation(engine::Quat::LookRotation(graph_->DirectionAt(w.lane, w.s)));
        if (auto* body = car.Body()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        way_.Start(graph_, w.lane, w.s);
        stuck_ = 0;
        ++putBack;
    }
    std::shared_ptr<const platform::LaneGraph> graph_;
    platform::LaneFollower way_;
    std::mt19937 random_{5};
    float stuck_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    double minutes = 60, reportSeconds = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--minutes") minutes = std::atof(argv[i + 1]);
        else if (option == "--report-seconds") reportSeconds = std::atof(argv[i + 1]);
    }
    engine::World world;
    std::string error;
    if (!PrepareGameWorld(world, RAMPCITY_CONTENT_DIR, true, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    world.Prefs().SetInt(Keys::GameplayType, 2);
    world.Prefs().SetInt(CareerKeys::isMultiplayer, 0);
    world.Prefs().SetInt(Keys::currentSelectedCar, 1);
    world.Prefs().SetInt(Keys::TrafikSistemi, 1);
    if (!world.Scenes().LoadSceneNow("GameScene")) return 1;
    RunHeadlessFrame(world);
    auto* manager = platform::VehicleSceneManager::Instance();
    platform::VehicleController* player = manager ? manager->activePlayerVehicle.Get() : nullptr;
    auto* traffic = platform::TrafficSystem::Instance();
    if (!player || !traffic || !traffic->Graph() || !MissionsData::instance) {
        std::fprintf(stderr, "free ride came up without a player car, traffic or chase groups\n");
        return 1;
    }
    // Both chase groups at once.
    for (auto* group : {MissionsData::instance->AiCars.Get(), MissionsData::instance->AiPoliceCars.Get()})
        if (group) group->SetActive(true);
    // Nothing is caught: three bumps would take a chase car out of the city, and the soak is
    // meant to keep every one of them driving for the whole run.
    for (CarCollider* zone : world.ActiveComponents<CarCollider>()) zone->SetEnabled(false);
    player->canControl = false; // the soak's driver has the pedals
    SoakDriver driver(traffic->Graph());

    const auto start = Clock::now();
    double worstMs = 0, sumMs = 0;
    long frames = 0, notFinite = 0, belowGround = 0;
    const long startKiB = ResidentKiB();
    long peakKiB = startKiB;
    double nextReport = reportSeconds;
    std::printf("%8s %8s %9s %8s %8s %7s %6s %9s %9s %6s %6s\n", "wall_s", "game_s", "frames", "mean_ms", "worst_ms",
                "traffic", "chase", "rss_MiB", "peak_MiB", "nonfin", "below");
    for (;;) {
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (wall >= minutes * 60) break;
        if (player) driver.Drive(*player, 1.0f / 60);
        const auto before = Clock::now();
        RunHeadlessFrame(world);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        sumMs += ms;
        worstMs = std::max(worstMs, ms);
        ++frames;
        player = manager->activePlayerVehicle.Get();
        if (frames % 60 == 0) {
            for (platform::VehicleController* car : world.ActiveComponents<platform::VehicleController>()) {
                const engine::Vec3 p = car->Owner()->WorldPosition();
                if (!engine::IsFinite(p)) ++notFinite;
                else if (p.y < -2 && ++belowGround <= 10)
                    std::printf("below the ground: %s at %.1f %.1f %.1f\n", car->Owner()->Path().c_str(), p.x, p.y, p.z);
            }
            peakKiB = std::max(peakKiB, ResidentKiB());
        }
        if (wall >= nextReport) {
            nextReport += reportSeconds;
            std::printf("%8.0f %8.0f %9ld %8.3f %8.3f %7d %6zu %9.1f %9.1f %6ld %6ld\n", wall, world.time().time, frames,
                        sumMs / double(frames), worstMs, traffic->AliveCount(),
                        world.ActiveComponents<platform::AiDriver>().size(), ResidentKiB() / 1024.0, peakKiB / 1024.0,
                        notFinite, belowGround);
            std::fflush(stdout);
        }
    }
    std::printf("done: %ld frames, %.0f game s, memory %.1f MiB at the start, %.1f at the end (peak %.1f); "
                "%ld positions not finite, %ld below the ground; the player's car put back %d times; "
                "red lights run %d\n",
                frames, world.time().time, startKiB / 1024.0, ResidentKiB() / 1024.0, peakKiB / 1024.0, notFinite,
                belowGround, driver.putBack, traffic->redLightsRun);
    return notFinite == 0 && belowGround == 0 ? 0 : 1;
}
