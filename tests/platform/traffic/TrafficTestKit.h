#pragma once
// A driving world with flat ground and a road network of the tests' own, registered under a
// file name, for the traffic system and the computer-driven cars.
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "platform/traffic/RoadGraphs.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSystem.h"
#include "tests/driving/DrivingTestKit.h"
#include "tests/platform/traffic/RoadNetworkTestData.h"

class TrafficWorld : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        engine::SceneObject* ground = world.CreateObject("Ground");
        ground->SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    }
    // The network as the file `name`, for TrafficSystem.roadsFile and AiDriver.roadsFile.
    std::shared_ptr<const platform::LaneGraph> Roads(const nlohmann::json& doc, const std::string& name = "test.roads") {
        auto graph = std::make_shared<const platform::LaneGraph>(roadtest::Graph(doc));
        platform::RoadGraphs::Instance().Add(name, graph);
        return graph;
    }
    // A traffic system on `file`, set up by `configure` before it joins the world.
    platform::TrafficSystem* Traffic(const std::string& file, int count,
                                     const std::function<void(platform::TrafficSystem&)>& configure = {}) {
        auto object = std::make_unique<engine::SceneObject>("Traffic");
        auto* system = object->AddComponent<platform::TrafficSystem>();
        system->roadsFile = file;
        system->carCount = count;
        system->carPrefabs = {"TrafficCar-1", "TrafficCar-3"};
        if (configure) configure(*system);
        world.AddToWorld(std::move(object));
        return system;
    }
    // A car standing still with its handbrake on, no one's to drive.
    engine::SceneObject* ParkedCar(const engine::Vec3& at, float yaw = 0) {
        engine::SceneObject* car = world.Resources().Instantiate("TrafficCar-2", at, engine::Quat::Euler(0, yaw, 0));
        car->GetComponent<platform::VehicleController>()->handbrakeInput = 1;
        return car;
    }
    static float Flat(const engine::Vec3& a, const engine::Vec3& b) { return (a - b).Horizontal().Length(); }
};
