// Online, a car's name tags show its owner's name, through a real room server on the loopback.
#include "driving/CarGravity.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/TextMesh.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RpcCatalog.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

class CarGravityOnline : public nettest::NetFixture {
protected:
    void SetUp() override {
        platform::net::RoomServerConfig config = Config();
        config.rpcs = platform::net::GameRpcCatalog();
        StartServer(config);
    }
    platform::net::NetworkRoom& room() { return world.Service<platform::net::NetworkRoom>(); }
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    engine::World world;
};

TEST_F(CarGravityOnline, TheTagsShowTheOwnersName) {
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    world.Prefs().SetInt("isMultiplayer", 1);
    room().SetRpcCatalog(platform::net::GameRpcCatalog());
    room().SetPlayerName("Ayse");
    ASSERT_TRUE(room().Connect("127.0.0.1", server->Port()));
    ASSERT_TRUE(FramesUntil([&] { return room().IsConnected(); }));
    room().JoinLobby("FreeRide");
    ASSERT_TRUE(FramesUntil([&] { return !room().LobbyName().empty(); }));
    room().CreateRoom();
    ASSERT_TRUE(FramesUntil([&] { return room().InRoom(); }));

    engine::SceneObject* car = room().Spawn("Golf-1", {0, 0, 0}, engine::Quat::Identity());
    ASSERT_NE(car, nullptr);
    auto* hub = car->AddComponent<CarGravity>();
    for (auto* tag : {&hub->PlayerName, &hub->AvatarPlayerName}) {
        *tag = world.CreateObject("NameTag", car);
        (*tag)->SetActive(false);
        (*tag)->AddComponent<engine::TextMesh>();
    }
    ASSERT_TRUE(FramesUntil([&] { return hub->HasRunFirstFrame(); }));
    for (auto* tag : {&hub->PlayerName, &hub->AvatarPlayerName}) {
        EXPECT_TRUE((*tag)->activeSelf());
        EXPECT_EQ((*tag)->GetComponent<engine::TextMesh>()->text, "Ayse");
    }
}

} // namespace
