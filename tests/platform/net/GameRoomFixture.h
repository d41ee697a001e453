#pragma once
// A game world of our own in a room of a real room server on the loopback, speaking the game's
// remote calls: for the rules that act on a car online.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/World.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/RpcCatalog.h"
#include "tests/platform/net/NetTestKit.h"

class GameRoomFixture : public nettest::NetFixture {
protected:
    void SetUp() override {
        platform::net::RoomServerConfig config = Config();
        config.rpcs = platform::net::GameRpcCatalog();
        StartServer(config);
    }
    // Connects to the server and opens a free-ride room of our own.
    void OpenARoom() {
        room().SetRpcCatalog(platform::net::GameRpcCatalog());
        ASSERT_TRUE(room().Connect("127.0.0.1", server->Port()));
        ASSERT_TRUE(FramesUntil([&] { return room().IsConnected(); }));
        room().JoinLobby("FreeRide");
        ASSERT_TRUE(FramesUntil([&] { return !room().LobbyName().empty(); }));
        room().CreateRoom();
        ASSERT_TRUE(FramesUntil([&] { return room().InRoom(); }));
    }
    platform::net::NetworkRoom& room() { return world.Service<platform::net::NetworkRoom>(); }
    // At least `minFrames` frames, and at least half a minute of real time for the server's
    // thread to answer on a busy machine.
    bool FramesUntil(const std::function<bool()>& done, int minFrames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !done() && (i < minFrames || std::chrono::steady_clock::now() < deadline); ++i) {
            world.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    engine::World world;
};
