// Two players dropping in over the same spawn point of the real game scene, in a real room on
// the loopback: this game's car and another player's, whose copy here is held where its owner's
// stream holds it (a solid the local car can land on, as every dressed copy is). However they
// come, this player's car lands beside the other one, on its own four wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "career/DropInSpot.h"
#include "career/SpawnLevel.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "online/ServerChoice.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using namespace nettest;

TEST(DropInSpot, KeepsTheDrawnSpotWhileClearElseTakesTheNearestClearOne) {
    // The drawn spot first, then spots 5 m to the right, 6 m ahead and 12 m ahead.
    const DropInSpot spots({{0, 20, 0}, {5, 20, 0}, {0, 20, 6}, {0, 20, 12}}, 5);
    struct Case {
        const char* what;
        std::vector<Vec3> cars;
        std::optional<size_t> chosen;
    };
    const Case cases[] = {
        {"no other car", {}, 0},
        {"a car just out of reach", {{-5.1f, 0, 0}}, 0},
        {"a car on the drawn spot, far below it", {{-0.5f, -30, 0}}, 1},
        {"the drawn spot and the one beside it taken", {{0, 0, 0}, {5, 0, 0}}, 2},
        {"a car between the drawn spot and the one beside it", {{2.5f, 0, 0}}, 2},
        {"every spot taken", {{0, 0, 0}, {5, 0, 0}, {0, 0, 6}, {0, 0, 12}}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spots.Choose(c.cars), c.chosen) << c.what;
        EXPECT_EQ(spots.IsTaken(0, c.cars), c.chosen != size_t(0)) << c.what;
    }
}

class OnlineDropIn : public nettest::NetFixture {
protected:
    void SetUp() override {
        RoomServerConfig config = Config();
        config.rpcs = platform::net::GameRpcCatalog();
        // Nobody polls the other players while the game scene loads, which takes seconds on a
        // slow machine: the server must not drop them meanwhile.
        config.peerTimeoutMs = 30000;
        StartServer(config);
        world.Scenes().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        std::string error;
        ASSERT_TRUE(world.Scenes().LoadBuildList(error)) << error;
        world.Scenes().SetWaitForBackgroundLoads(true);
        ServerChoice::Instance().SetCommandLineAddress({"127.0.0.1", server->Port()});
    }

    struct Area {
        int gameplayType;
        const char* lobby;
        std::vector<float> drawnX; // every sideways offset the spawn may draw
    };
    static std::vector<Area> Areas() { return {{0, "Ramp0", {0}}, {1, "Parking0", {0}}, {2, "FreeRide", {0, 10}}}; }

    // Another player in the area's room: the first there creates it.
    nettest::Peer& OtherPlayer(const Area& area, const std::string& name, bool first) {
        peers.push_back(std::make_unique<nettest::Peer>(platform::net::GameRpcCatalog(), name));
        nettest::Peer& p = *peers.back();
        EXPECT_TRUE(p.client.Connect("127.0.0.1", server->Port()));
        EXPECT_TRUE(PumpUntil([&] { return p.client.IsConnected(); }));
        p.client.JoinLobby(area.lobby);
        EXPECT_TRUE(PumpUntil([&] { return p.client.InLobby(); }));
        if (first) p.client.CreateRoom();
        else p.client.JoinRandomRoom();
        EXPECT_TRUE(PumpUntil([&] { return p.client.InRoom(); }));
        return p;
    }
    // Its car, standing at `where`.
    void PlaceCar(nettest::Peer& p, const Vec3& where) {
        const size_t before = p.heard.accepted.size();
        p.client.Spawn("Golf-3", where, {}, 0, 0, {});
        EXPECT_TRUE(PumpUntil([&] { return p.heard.accepted.size() > before; }));
    }

    // This player, online in the area's first level.
    void Play(const Area& area) {
        world.Prefs().SetInt("isMultiplayer", 1);
        world.Prefs().SetInt("GameplayType", area.gameplayType);
        world.Prefs().SetInt("current_selected_level0", 0);
        world.Prefs().SetInt("current_selected_level1", 0);
        world.Prefs().SetInt("currentSelectedCar", 1);
        world.Prefs().SetString("plaka", "34 DROP 01");
        ASSERT_TRUE(world.Scenes().LoadSceneNow("GameScene"));
    }

    void Frame() {
        world.RunFrame(1.0f / 60.0f);
        PollAll();
        // The other players' copies stand where their owners' streams hold them.
        for (NetworkView* v : world.FindAllComponents<NetworkView>())
            if (!v->IsMine())
                if (auto* body = v->Owner()->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    platform::net::NetworkRoom& room() { return world.Service<platform::net::NetworkRoom>(); }
    platform::VehicleController* OwnCar() {
        auto* manager = platform::VehicleSceneManager::Instance();
        return manager ? manager->activePlayerVehicle.Get() : nullptr;
    }
    SceneObject* SpawnPoint() { return SpawnLevel::instance() ? SpawnLevel::instance()->Owner() : nullptr; }
    std::vector<SceneObject*> OtherCars() {
        std::vector<SceneObject*> cars;
        for (NetworkView* v : world.FindAllComponents<NetworkView>())
            if (!v->IsMine()) cars.push_back(v->Owner());
        return cars;
    }
    // Where the spawn drops a car with the sideways offset `x`, on the ground.
    Vec3 DrawnSpot(float x) { return SpawnPoint()->TransformPoint({x, 0.4f, 0}); }

    // The car has come down (no longer moving or turning), stands on its four wheels at the spawn point's height (not on a
    // roof) and is clear of every other car.
    void ExpectLandedApart(const std::string& where) {
        auto settled = [&] {
            platform::VehicleController* car = OwnCar();
            if (!car || car->Owner()->LocalPosition().y > 3) return false;
            engine::Rigidbody* body = car->Body();
            return body && body->Velocity().Length() < 0.5f && body->AngularVelocity().Length() < 0.3f;
        };
        ASSERT_TRUE(FramesUntil(settled, 900)) << where << ": the car never came to rest";
        for (int i = 0; i < 30; ++i) Frame();
        platform::VehicleController* car = OwnCar();
        const Vec3 at = car->Owner()->WorldPosition();
        EXPECT_NEAR(at.y, SpawnPoint()->WorldPosition().y, 1.0f) << where << ": not on the ground";
        int grounded = 0;
        for (auto& wheel : car->allWheelColliders) grounded += wheel && wheel->isGrounded();
        EXPECT_EQ(grounded, 4) << where;
        ASSERT_FALSE(OtherCars().empty()) << where;
        for (SceneObject* other : OtherCars()) {
            const Vec3 d = other->WorldPosition() - at;
            EXPECT_GT(std::hypot(d.x, d.z), 4.0f) << where << ": beside " << other->Name();
        }
    }

    engine::World world;
    uint64_t logFrom = engine::Log::NextSequence();
};

// The other player is on the spot already: the room's cars arrive just after the join, and the
// car makes way before it has fallen far.
TEST_F(OnlineDropIn, ACarOnTheDrawnSpotSendsTheNewCarToTheNearestClearOne) {
    for (const Area& area : Areas()) {
        SCOPED_TRACE(area.lobby);
        peers.clear();
        // A scene that knows where the spawn point is, to put the other cars on it.
        world.Prefs().SetInt("isMultiplayer", 0);
        world.Prefs().SetInt("currentSelectedCar", 1);
        world.Prefs().SetInt("GameplayType", area.gameplayType);
        world.Prefs().SetInt("current_selected_level0", 0);
        world.Prefs().SetInt("current_selected_level1", 0);
        ASSERT_TRUE(world.Scenes().LoadSceneNow("GameScene"));
        world.RunFrame(1.0f / 60.0f);
        ASSERT_NE(SpawnPoint(), nullptr);
        std::vector<Vec3> spots;
        for (float x : area.drawnX) spots.push_back(DrawnSpot(x));
        for (size_t i = 0; i < spots.size(); ++i) PlaceCar(OtherPlayer(area, "Other" + std::to_string(i), i == 0), spots[i]);

        Play(area);
        ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OtherCars().size() == spots.size(); }));
        ExpectLandedApart(area.lobby);
        EXPECT_TRUE(engine::Log::ContainsSince("is taken, dropping in at", logFrom) ||
                    engine::Log::ContainsSince("moving to", logFrom));
    }
}

// Both come at once: the other player, first in the room, drops in on this player's spot while
// this player's car is already falling there.
TEST_F(OnlineDropIn, ACarArrivingOnTheSpotDuringTheDropSendsTheNewCarAside) {
    for (const Area& area : Areas()) {
        SCOPED_TRACE(area.lobby);
        peers.clear();
        nettest::Peer& other = OtherPlayer(area, "Other", true);
        Play(area);
        ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr; }));
        SceneObject* mine = OwnCar()->Owner();
        ASSERT_GT(mine->LocalPosition().y, 15) << "still high in its drop";
        const Vec3 below = mine->WorldPosition();
        PlaceCar(other, {below.x, SpawnPoint()->WorldPosition().y + 0.4f, below.z});
        ExpectLandedApart(area.lobby);
        EXPECT_TRUE(engine::Log::ContainsSince("another car is on the drop-in spot", logFrom));
    }
}

// A player who comes after this one makes way: this player's car keeps its spot.
TEST_F(OnlineDropIn, APlayerWhoComesLaterDoesNotMoveTheCarAlreadyDropping) {
    const Area area = Areas()[0];
    Play(area);
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr && !room().RoomName().empty(); }));
    SceneObject* mine = OwnCar()->Owner();
    const Vec3 spot = mine->LocalPosition();
    nettest::Peer& later = OtherPlayer(area, "Later", false);
    ASSERT_EQ(later.client.Room(), room().RoomName());
    const Vec3 below = mine->WorldPosition();
    PlaceCar(later, {below.x, below.y - 10, below.z});
    ASSERT_TRUE(FramesUntil([&] { return !OtherCars().empty(); }));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(mine->LocalPosition().x, spot.x);
    EXPECT_EQ(mine->LocalPosition().z, spot.z);
}

} // namespace
