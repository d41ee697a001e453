#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/traffic/OnRails.h"
#include "platform/traffic/RoadGraphs.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

using engine::Vec3;

namespace {

constexpr float kComfortDecel = 3.5f; // m/s², how hard traffic brakes for what it sees coming
constexpr float kCarLength = 4.6f;    // metres, bumper to bumper
constexpr float kSpawnSpacing = 16;   // metres kept clear round a new car
constexpr float kSpotStep = 12;       // metres between spawn places along a lane
constexpr int kSpawnsPerFrame = 2;
constexpr float kFallenBelow = -20;       // metres: under every road, out of the world
constexpr float kFallenOffTheWay = 3;     // metres below its lane: it fell off the road


VehicleController* PlayerCar() {
    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    return scene ? scene->activePlayerVehicle.Get() : nullptr;
}

} // namespace

TrafficSystem* TrafficSystem::Instance() { return engine::CurrentWorldInstance<TrafficSystem>(); }

void TrafficSystem::OnCreated() {
    engine::WorldInstance<TrafficSystem>() = this;
    random_.seed(uint32_t(seed));
    if (roadsFile.empty()) {
        engine::Log::Error("TrafficSystem on " + Owner()->Path() + " has no roadsFile");
        return;
    }
    graph_ = RoadGraphs::Instance().Get(roadsFile);
    if (!graph_) return;
    carsRoot_ = engine::World::Current().CreateObject("Cars", Owner());
    for (const LaneGraph::Lane& lane : graph_->Lanes()) {
        if (lane.IsConnection()) continue;
        // Not on a lane's first and last metres: a car there would start in a junction.
        for (float s = 6; s < lane.Length() - 6; s += kSpotStep) spots_.push_back({lane.id, s, graph_->PointAt(lane.id, s)});
    }
}

void TrafficSystem::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

void TrafficSystem::OnFirstFrame() {
    if (!graph_) return;
    engine::World& world = engine::World::Current();
    const RoadNetwork& net = graph_->Network();
    for (size_t i = 0; i < net.signals.size(); ++i) {
        for (const RoadNetwork::SignalHead& h : net.signals[i].heads) {
            engine::SceneObject* head = world.FindByPath(h.path);
            if (!head) {
                engine::Log::Warning("TrafficSystem: no signal head " + h.path);
                continue;
            }
            heads_.push_back({int(i), h.road, head->FindChild("Red"), head->FindChild("Amber"), head->FindChild("Green")});
        }
    }
}

Vec3 TrafficSystem::Centre() const {
    if (VehicleController* player = PlayerCar()) return player->Owner()->WorldPosition();
    return Owner()->WorldPosition();
}

int TrafficSystem::AliveCount() const {
    int n = 0;
    for (const auto& car : cars_) n += car.Get() != nullptr;
    return n;
}

void TrafficSystem::OnFrame() {
    if (!graph_) return;
    engine::World& world = engine::World::Current();
    const double now = world.time().time;
    engine::SceneObject* carsRoot = carsRoot_.Get();
    if (!carsRoot) return;
    const engine::SceneObject* with = shownWith.Get();
    const bool shown = !with || with->activeInHierarchy();
    if (carsRoot->activeSelf() != shown) carsRoot->SetActive(shown);
    if (!shown) return;
    LightTheLamps(now);
    const Vec3 centre = Centre();
    KeepThePopulation(centre, float(now));
    const std::vector<VehicleController*> vehicles = world.ActiveComponents<VehicleController>();
    ownControllers_.clear();
    for (const auto& ref : cars_)
        if (TrafficCar* car = ref.Get()) ownControllers_.push_back(car->controller.Get());
    std::sort(ownControllers_.begin(), ownControllers_.end());
    stoppedAtLights = stoppedBehindCars = givingWay = 0;
    const uint64_t frame = world.time().frameCount;
    for (size_t i = 0; i < cars_.size(); ++i) {
        TrafficCar* car = cars_[i].Get();
        if (!car) continue;
        // The farther off, the less often a car thinks and moves (each time the frames' worth
        // since the last): every frame near the player, every fifth 150 m away and more.
        car->sinceDriven += world.time().deltaTime;
        const float away = engine::FlatDistance(car->Owner()->WorldPosition(), centre);
        const uint64_t every = away < 40 ? 1 : away < 90 ? 2 : away < 150 ? 3 : 5;
        if ((frame + i) % every != 0) continue;
        const int laneBefore = car->follower.Lane();
        Drive(*car, vehicles, centre, now, car->sinceDriven);
        car->sinceDriven = 0;
        // Onto a crossing under a red light: counted, so a test or the soak sees it.
        const int laneAfter = car->follower.Lane();
        if (laneAfter != laneBefore && graph_->Valid(laneAfter) && car->committedTo != laneAfter &&
            graph_->LightFor(laneAfter, now) == Light::Red)
            ++redLightsRun;
        const VehicleController* vc = car->controller.Get();
        if (!vc || car->hit || std::abs(vc->speed) > 1.5f) continue;
        if (car->stopReason == "light") ++stoppedAtLights;
        else if (car->stopReason == "car") ++stoppedBehindCars;
        else if (car->stopReason == "player" || car->stopReason == "yield") ++givingWay;
    }
}

void TrafficSystem::LightTheLamps(double now) {
    for (Head& head : heads_) {
        const Light light = graph_->SignalLight(head.signal, head.road, now);
        if (light == head.shown) continue;
        head.shown = light;
        if (auto* o = head.red.Get()) o->SetActive(light == Light::Red);
        if (auto* o = head.amber.Get()) o->SetActive(light == Light::Amber);
        if (auto* o = head.green.Get()) o->SetActive(light == Light::Green);
    }
}

void TrafficSystem::KeepThePopulation(const Vec3& centre, float now) {
    engine::World& world = engine::World::Current();
    std::erase_if(cars_, [&](const engine::Ref<TrafficCar>& ref) {
        TrafficCar* car = ref.Get();
        if (!car) return true;
        // Far behind, or (a knocked car thrown off the edge of the world) fallen out of it.
        const Vec3 at = car->Owner()->WorldPosition();
        const bool far = engine::FlatDistance(at, centre) > despawnDistance || at.y < kFallenBelow;
        const bool lyingLongEnough = car->hit && now - car->hitTime > hitRemoveSeconds;
        if (!far && !lyingLongEnough) return false;
        // A car left far behind waits, hidden, to be the next one spawned; a knocked one goes.
        if (car->hit) {
            world.Destroy(car->Owner());
        } else {
            car->Owner()->SetActive(false);
            parked_.push_back(car);
        }
        return true;
    });
    if (carPrefabs.empty()) return;
    // A ring that had no room keeps its places for a few frames before it is looked over again.
    if (spawnWait_ > 0) {
        --spawnWait_;
        return;
    }
    for (int i = 0; i < kSpawnsPerFrame && int(cars_.size()) < carCount; ++i) {
        if (!TrySpawnInRing(centre)) {
            spawnWait_ = 6;
            break;
        }
    }
}

bool TrafficSystem::TrySpawnInRing(const Vec3& centre) {
    // A random spawn place in the ring (one pass over the places, keeping each in the ring
    // with an equal chance), then clear of every car.
    const Spot* chosen = nullptr;
    int seen = 0;
    for (const Spot& spot : spots_) {
        const float d = engine::FlatDistance(spot.point, centre);
        if (d < minSpawnDistance || d > maxSpawnDistance) continue;
        if (std::uniform_int_distribution<int>(0, seen++)(random_) == 0) chosen = &spot;
    }
    if (!chosen) return false;
    for (VehicleController* other : engine::World::Current().ActiveComponents<VehicleController>())
        if (engine::FlatDistance(other->Owner()->WorldPosition(), chosen->point) < kSpawnSpacing) return false;
    const std::string& prefab = carPrefabs[nextPrefab_++ % carPrefabs.size()];
    return SpawnAt(chosen->lane, chosen->s, prefab) != nullptr;
}

TrafficCar* TrafficSystem::SpawnAt(int lane, float s, const std::string& prefab) {
    if (!graph_ || !graph_->Valid(lane)) return nullptr;
    engine::World& world = engine::World::Current();
    const Vec3 direction = graph_->DirectionAt(lane, s);
    const Vec3 at = graph_->PointAt(lane, s) + Vec3{0, 0.3f, 0};
    const engine::Quat facing = engine::Quat::LookRotation(direction);
    TrafficCar* car = nullptr;
    VehicleController* controller = nullptr;
    // A car parked out of the way is put back on the road before a new one is built.
    while (!parked_.empty() && !car) {
        car = parked_.back().Get();
        parked_.pop_back();
        controller = car ? car->controller.Get() : nullptr;
        if (!controller) car = nullptr;
    }
    engine::SceneObject* object = nullptr;
    if (car) {
        object = car->Owner();
        OnRails::TakeOff(*controller, 0);
        object->SetWorldPosition(at);
        object->SetWorldRotation(facing);
        object->SetActive(true);
        car->wantedKmh = car->railSpeed = car->sinceDriven = 0;
        car->stopReason.clear();
    } else {
        object = world.Resources().Instantiate(prefab, at, facing, carsRoot_.Get());
        controller = object ? object->GetComponent<VehicleController>() : nullptr;
        if (!controller) {
            engine::Log::Error("TrafficSystem: prefab " + prefab + " gives no car");
            if (object) world.Destroy(object);
            return nullptr;
        }
        car = object->AddComponent<TrafficCar>();
        car->controller = controller;
    }
    // Each car turns its own way at the junctions, the same way on every run.
    car->follower.SetChooser([pick = std::minstd_rand(uint32_t(random_()))](const LaneGraph&, int,
                                                                           const std::vector<int>& choices) mutable {
        return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(pick)];
    });
    car->follower.Start(graph_, lane, s);
    if (!controller->engineRunning) controller->StartEngine();
    if (engine::Rigidbody* body = controller->Body()) body->SetAngularVelocity({});
    const float rolling = graph_->At(lane).speed * 0.6f;
    if (engine::FlatDistance(object->WorldPosition(), Centre()) > physicsDistance) {
        car->railSpeed = rolling;
        OnRails::PutOn(*controller);
    } else if (engine::Rigidbody* body = controller->Body()) {
        body->SetVelocity(direction * rolling);
    }
    cars_.push_back(car);
    return car;
}

bool TrafficSystem::JunctionBusy(const TrafficCar& self, int node, int approachRoad) const {
    const RoadNetwork::Node* n = graph_->Network().FindNode(node);
    const float radius = graph_->NodeRadius(node);
    for (const auto& ref : cars_) {
        const TrafficCar* other = ref.Get();
        if (!other || other == &self || other->hit || !other->follower.Started()) continue;
        const LaneGraph::Lane& lane = graph_->At(other->follower.Lane());
        if (lane.IsConnection() && lane.fromNode == node && lane.approachRoad != approachRoad) return true;
        // Its body already in the junction though its place is still on the lane before it.
        if (!lane.IsConnection() && lane.road != approachRoad &&
            engine::FlatDistance(other->Owner()->WorldPosition(), n->position) < radius)
            return true;
    }
    // Anyone else moving through the junction: the player, a chase (the traffic's own cars were
    // looked at above, by their lanes).
    for (VehicleController* car : engine::World::Current().ActiveComponents<VehicleController>()) {
        if (std::binary_search(ownControllers_.begin(), ownControllers_.end(), car)) continue;
        if (engine::FlatDistance(car->Owner()->WorldPosition(), n->position) < radius && std::abs(car->speed) > 3) return true;
    }
    return false;
}

void TrafficSystem::Drive(TrafficCar& car, const std::vector<VehicleController*>& vehicles, const Vec3& centre,
                          double now, float dt) {
    VehicleController* vc = car.controller.Get();
    if (!vc) return;
    if (car.hit) {
        // Knocked: a physical body from now on, whatever the distance.
        OnRails::TakeOff(*vc, car.railSpeed);
        return;
    }
    LaneFollower& f = car.follower;
    engine::SceneObject* self = vc->Owner();
    const Vec3 position = self->WorldPosition();
    const Vec3 heading = self->Forward();
    // On or off the rails by the distance to the player, with 15 m between so none flickers.
    const float fromPlayer = engine::FlatDistance(position, centre);
    bool railed = OnRails::IsOn(*vc);
    if (railed && fromPlayer < physicsDistance && OnRails::TakeOffWhenClear(*vc, car.railSpeed)) {
        railed = false;
    } else if (!railed && fromPlayer > physicsDistance + 15) {
        car.railSpeed = std::max(0.0f, vc->speed / 3.6f);
        car.railHeight = std::clamp(position.y - graph_->PointAt(f.Lane(), f.S()).y, 0.0f, 0.6f);
        OnRails::PutOn(*vc);
        railed = true;
    }
    // Fallen off its way (pushed over the quay into the sea, off a bridge): it cannot climb back,
    // so it is out of the traffic like a knocked car.
    if (!railed && f.Started() && graph_->PointAt(f.Lane(), f.S()).y - position.y > kFallenOffTheWay) {
        car.KnockOut();
        return;
    }
    if (!railed && !f.Track(position, 15)) {
        // Pushed off its way: it carries on from the lane nearest it.
        const LaneGraph::Where w = graph_->Nearest(position, &heading);
        f.Start(graph_, w.lane, w.s);
        if (!f.Started()) return;
    }
    const float v = railed ? car.railSpeed : std::max(0.0f, vc->speed / 3.6f);
    if (!railed) vc->steerInput = LaneFollower::SteerToward(*vc, f.PointAhead(std::clamp(4.0f + v * 0.5f, 5.0f, 14.0f)));

    const LaneGraph::Lane& lane = graph_->At(f.Lane());
    float allowed = lane.speed;
    const char* why = "";
    auto limit = [&](float distance, float speedThere, const char* reason) {
        const float most = std::sqrt(speedThere * speedThere + 2 * kComfortDecel * std::max(0.0f, distance));
        if (most < allowed) {
            allowed = most;
            why = reason;
        }
    };
    const auto& plan = f.Plan();
    for (size_t i = 1; i < plan.size(); ++i) {
        const float d = f.DistanceToEndOf(i - 1);
        if (d > 80) break;
        limit(d, graph_->At(plan[i]).speed, "");
    }
    // The stop line: at a red light, at amber when it can still stop, and at a junction with no
    // lights while another car crosses it. Once in the junction it drives on.
    if (!lane.IsConnection() && plan.size() > 1 && graph_->At(plan[1]).IsConnection()) {
        const LaneGraph::Lane& crossing = graph_->At(plan[1]);
        // From its front bumper, with a metre to spare.
        const float toLine = f.DistanceToEndOf(0) - kCarLength * 0.5f - 1.0f;
        const Light light = graph_->LightFor(plan[1], now);
        // Too near the line to stop in comfort on green or amber, it is committed: it goes, even
        // if the light turns red before it is through.
        if (light != Light::Red && toLine < v * v / (2 * 4.5f) + 1) car.committedTo = plan[1];
        const bool goes = car.committedTo == plan[1];
        bool stop = !goes && (light == Light::Red || light == Light::Amber);
        const char* reason = "light";
        if (!stop && light == Light::None && graph_->RoadsAt(crossing.fromNode) >= 3 && toLine < 12 &&
            JunctionBusy(car, crossing.fromNode, crossing.approachRoad)) {
            stop = true;
            reason = "yield";
        }
        if (stop && toLine > -1.0f) limit(toLine, 0, reason);
    }
    // Whatever stands or drives on its way: it keeps a gap behind it. The player is given more
    // room, and a player close in front stops it wherever he is.
    // The way ahead is sampled only once someone is near enough to be on it.
    Vec3 path[20];
    int samples = -1;
    const VehicleController* player = PlayerCar();
    for (VehicleController* other : vehicles) {
        if (other == vc) continue;
        const Vec3 p = other->Owner()->WorldPosition();
        const Vec3 rel = (p - position).Horizontal();
        if (rel.LengthSquared() > 45 * 45 || engine::Dot(rel, heading) <= 0) continue;
        if (samples < 0) samples = f.SampleAhead(2.0f, 20, path);
        const bool isPlayer = other == player;
        const float reach = isPlayer ? 2.8f : 2.0f;
        for (int k = 0; k < samples; ++k) {
            if (engine::FlatDistance(p, path[k]) < reach) {
                limit(float(k + 1) * 2.0f - kCarLength - (isPlayer ? 4.0f : 2.5f), 0, isPlayer ? "player" : "car");
                break;
            }
        }
        if (isPlayer) {
            const Vec3 local = self->InverseTransformPoint(p);
            if (local.z > 0 && local.z < 10 && std::abs(local.x) < 2.6f) limit(0, 0, "player");
        }
    }
    car.wantedKmh = allowed * 3.6f;
    car.stopReason = car.wantedKmh < 5 ? why : "";
    if (railed) OnRails::Roll(*vc, f, car.railSpeed, allowed, dt, car.railHeight);
    else LaneFollower::HoldSpeed(*vc, car.wantedKmh);
}

REFLECT_TYPE(TrafficSystem) {
    FIELD(roadsFile);
    FIELD(carPrefabs);
    FIELD(carCount);
    FIELD(minSpawnDistance);
    FIELD(maxSpawnDistance);
    FIELD(despawnDistance);
    FIELD(hitRemoveSeconds);
    FIELD(physicsDistance);
    FIELD(seed);
    FIELD(shownWith);
    FIELD(stoppedAtLights);
    FIELD(stoppedBehindCars);
    FIELD(givingWay);
    FIELD(redLightsRun);
}

} // namespace platform
