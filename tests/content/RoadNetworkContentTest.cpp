// The road networks the traffic drives, against the scenes they belong to: every road joins two
// nodes of its network, every node can be reached from every other one, each signalled
// crossing's phases name roads that meet there, each lamp head the lights turn on is an object
// of the scene with its red, amber and green lamps, and nothing solid stands on a lane.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/MeshRenderer.h"
#include "tests/GameWorld.h"

namespace {

using engine::Json;

Json ReadRoads(const std::string& scene) {
    std::ifstream in(std::filesystem::path(RAMPCITY_CONTENT_DIR) / "roads" / (scene + ".roads.json"));
    return in ? Json::parse(in) : Json();
}

class RoadNetworks : public GameWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoadNetworks, JoinEveryNodeAndNameTheSceneLampsTheyLight) {
    const Json roads = ReadRoads(GetParam());
    ASSERT_TRUE(roads.is_object()) << "no road network for " << GetParam();
    std::set<int> nodes;
    for (const Json& n : roads["nodes"]) nodes.insert(n["id"].get<int>());
    std::map<int, std::vector<int>> neighbours;
    std::map<int, std::set<int>> roadsAt;
    for (const Json& r : roads["roads"]) {
        const int from = r["from"], to = r["to"], id = r["id"];
        ASSERT_TRUE(nodes.contains(from) && nodes.contains(to)) << "road " << id << " ends off the network";
        EXPECT_NE(from, to) << "road " << id;
        EXPECT_GT(r["lanes"][0].get<int>() + r["lanes"][1].get<int>(), 0) << "road " << id << " has no lanes";
        neighbours[from].push_back(to);
        neighbours[to].push_back(from);
        roadsAt[from].insert(id);
        roadsAt[to].insert(id);
    }
    // Every node reached from the first one, whichever way the lanes run.
    std::set<int> reached{*nodes.begin()};
    std::vector<int> open{*nodes.begin()};
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        for (int next : neighbours[n])
            if (reached.insert(next).second) open.push_back(next);
    }
    EXPECT_EQ(reached.size(), nodes.size()) << "part of " << GetParam() << "'s network is cut off";

    Load(GetParam());
    for (const Json& s : roads["signals"]) {
        const int node = s["node"];
        for (const Json& phase : s["phases"])
            for (const Json& road : phase) EXPECT_TRUE(roadsAt[node].contains(road.get<int>())) << "node " << node;
        EXPECT_EQ(s["heads"].size(), roadsAt[node].size()) << "node " << node << ": a lamp for every approach";
        for (const Json& head : s["heads"]) {
            const std::string path = head["path"];
            engine::SceneObject* lamp = world.FindByPath(path);
            ASSERT_NE(lamp, nullptr) << path;
            for (const char* light : {"Red", "Amber", "Green"}) {
                engine::SceneObject* bulb = world.FindByPath(path + "/" + light);
                ASSERT_NE(bulb, nullptr) << path << "/" << light;
                EXPECT_NE(bulb->GetComponent<engine::MeshRenderer>(), nullptr) << path << "/" << light;
            }
        }
    }
}

// A ball of 0.4 m a metre over the middle of every lane, every 3 m along it, touches nothing solid
// but the cars.
TEST_P(RoadNetworks, NothingSolidStandsOnALane) {
    const Json roads = ReadRoads(GetParam());
    ASSERT_TRUE(roads.is_object());
    Load(GetParam());
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(world);
    physics.SyncTransforms();
    std::map<int, engine::Vec3> nodes;
    for (const Json& n : roads["nodes"]) nodes[n["id"]] = {n["position"][0], n["position"][1], n["position"][2]};
    int blocked = 0;
    std::vector<engine::Collider*> found;
    for (const Json& r : roads["roads"]) {
        std::vector<engine::Vec3> line{nodes[r["from"]]};
        for (const Json& p : r["points"]) line.push_back({p[0], p[1], p[2]});
        line.push_back(nodes[r["to"]]);
        const float width = r["laneWidth"];
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const engine::Vec3 along = line[i + 1] - line[i];
            const float length = along.Length();
            const engine::Vec3 ahead = along * (1.0f / length);
            const engine::Vec3 right{ahead.z, 0, -ahead.x};
            for (int side : {0, 1}) {
                for (int lane = 0; lane < r["lanes"][side].get<int>(); ++lane) {
                    const float offset = (side == 0 ? 1.0f : -1.0f) * (float(lane) + 0.5f) * width;
                    for (float t = 0; t <= length; t += 3) {
                        const engine::Vec3 at = line[i] + ahead * t + right * offset;
                        physics.OverlapSphere(at + engine::Vec3{0, 1, 0}, 0.4f, found);
                        // Cars waiting on their lanes (the chase groups) are not in the way.
                        std::erase_if(found, [](engine::Collider* c) { return c->AttachedRigidbody() != nullptr; });
                        if (!found.empty() && ++blocked <= 5)
                            ADD_FAILURE() << "road " << r["id"] << " lane " << lane << (side ? " back" : "")
                                          << " runs into " << found[0]->Owner()->Name() << " at (" << at.x << ", "
                                          << at.z << ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(blocked, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoadNetworks,
                         ::testing::Values("GameScene", "HighwaySunny", "HighwayNight", "HighwayRainy"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
