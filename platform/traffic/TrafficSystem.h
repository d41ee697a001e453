#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/traffic/LaneGraph.h"

namespace platform {

class TrafficCar;
class VehicleController;

// The city's ambient traffic: cars tagged "Trafik Arabalar" that drive the scene's lane graph at
// the lanes' speeds, stop at red lights and behind other cars, wait at unsignalled junctions
// while another car crosses, and give way to the player. They are spawned in a ring round the
// player and taken away once far behind, so about `carCount` are alive. The system also lights
// the lamps of the signals. The cars are its children: hiding its object hides the traffic.
class TrafficSystem : public engine::Behaviour {
public:
    std::string roadsFile;               // e.g. "roads/GameScene.roads.json", in the content folder
    std::vector<std::string> carPrefabs; // prefab names, taken in turn
    int carCount = 40;
    float minSpawnDistance = 70;   // metres from the player: nearer, a new car would pop up in view
    float maxSpawnDistance = 240;
    float despawnDistance = 280;
    float hitRemoveSeconds = 20;   // a knocked-out car lies this long before it goes
    // Within this of the player the cars drive on their vehicle controllers; beyond it they are
    // moved along their lanes (OnRails), which costs a fraction.
    float physicsDistance = 30;
    int seed = 17;
    engine::Ref<engine::SceneObject> shownWith; // the cars show while it is active (a scenery switch)

    // What the traffic is doing this frame, for the HUD's debug line, tests and the soak.
    int stoppedAtLights = 0;   // cars at rest at a red or amber light
    int stoppedBehindCars = 0; // cars at rest behind another car
    int givingWay = 0;         // cars at rest for the player, or at a junction another crosses
    int redLightsRun = 0;      // since the start: cars that crossed a stop line on red (not
                               // those already too near to stop when it turned)

    // The system of the running scene, or null.
    static TrafficSystem* Instance();
    const std::vector<engine::Ref<TrafficCar>>& Cars() const { return cars_; }
    int AliveCount() const;
    std::shared_ptr<const LaneGraph> Graph() const { return graph_; }
    // Where the ring is centred: the player's car, or the system's own object without one.
    engine::Vec3 Centre() const;

    // Puts a car on `lane`, `s` metres along it; null if the prefab gives no car.
    TrafficCar* SpawnAt(int lane, float s, const std::string& prefab);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    struct Head {
        int signal = -1, road = -1;
        engine::Ref<engine::SceneObject> red, amber, green;
        Light shown = Light::None;
    };
    void LightTheLamps(double now);
    void KeepThePopulation(const engine::Vec3& centre, float now);
    bool TrySpawnInRing(const engine::Vec3& centre);
    void Drive(TrafficCar& car, const std::vector<VehicleController*>& vehicles, const engine::Vec3& centre, double now,
               float dt);
    bool JunctionBusy(const TrafficCar& car, int node, int approachRoad) const;

    std::shared_ptr<const LaneGraph> graph_;
    std::vector<engine::Ref<TrafficCar>> cars_;
    std::vector<engine::Ref<TrafficCar>> parked_; // taken off the road far behind, to be used again
    engine::Ref<engine::SceneObject> carsRoot_; // the cars' parent, hidden with shownWith
    std::vector<Head> heads_;
    std::vector<const VehicleController*> ownControllers_; // this frame's, sorted
    struct Spot {
        int lane;
        float s;
        engine::Vec3 point;
    };
    std::vector<Spot> spots_; // places a car may be spawned at, every few metres of every road lane
    std::mt19937 random_;
    size_t nextPrefab_ = 0;
    int spawnWait_ = 0; // frames before the next try at spawning
};

} // namespace platform
