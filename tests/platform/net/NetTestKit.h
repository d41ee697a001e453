#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/MessageCodec.h"
#include "platform/net/NetClient.h"
#include "platform/net/RoomServer.h"

namespace nettest {

using namespace platform::net;

// Everything a client heard, in order, for the tests to look through.
struct Recorder : NetClientListener {
    bool connected = false;
    std::vector<std::string> lobbies, rooms, joinRandomFailures;
    int leftRooms = 0;
    std::vector<PlayerInfo> joined;
    std::vector<std::pair<PlayerInfo, LeaveReason>> left;
    std::vector<std::pair<uint32_t, uint32_t>> accepted; // token, view id
    std::vector<ViewRecord> spawned;
    std::vector<ViewRecord> states;
    struct Call {
        uint32_t viewId;
        PlayerInfo sender;
        std::string name;
        RpcArgs args;
    };
    std::vector<Call> calls;
    std::vector<uint32_t> destroyed;
    std::vector<std::pair<ErrorCode, std::string>> errors;
    std::vector<DisconnectInfo> disconnects;
    int reconnecting = 0;
    std::vector<std::pair<std::string, bool>> reconnected; // room, same room

    void OnConnected(const PlayerInfo&) override { connected = true; }
    void OnJoinedLobby(const std::string& l) override { lobbies.push_back(l); }
    void OnJoinedRoom(const std::string& r, const std::vector<PlayerInfo>&) override { rooms.push_back(r); }
    void OnJoinRandomFailed(const std::string& why) override { joinRandomFailures.push_back(why); }
    void OnLeftRoom() override { ++leftRooms; }
    void OnPlayerJoined(const PlayerInfo& p) override { joined.push_back(p); }
    void OnPlayerLeft(const PlayerInfo& p, LeaveReason r) override { left.emplace_back(p, r); }
    void OnSpawnAccepted(uint32_t token, const ViewRecord& v) override { accepted.emplace_back(token, v.id); }
    void OnViewSpawned(const ViewRecord& v) override { spawned.push_back(v); }
    void OnViewState(const ViewRecord& v) override { states.push_back(v); }
    void OnRpc(uint32_t id, const PlayerInfo& s, const std::string& n, const RpcArgs& a) override {
        calls.push_back({id, s, n, a});
    }
    void OnViewDestroyed(uint32_t id) override { destroyed.push_back(id); }
    void OnError(ErrorCode c, const std::string& t) override { errors.emplace_back(c, t); }
    void OnDisconnected(const DisconnectInfo& i) override { disconnects.push_back(i); }
    void OnReconnecting(const DisconnectInfo&) override { ++reconnecting; }
    void OnReconnected(const std::string& room, bool same) override { reconnected.emplace_back(room, same); }
};

struct Peer {
    explicit Peer(const RpcCatalog& rpcs, std::string name) : client(rpcs) {
        client.SetListener(&heard);
        client.SetPlayerName(name);
    }
    NetClient client;
    Recorder heard;
};

inline RpcCatalog TestCatalog() {
    RpcCatalog c;
    c.Add("Honk", {RpcArgType::Int});
    c.Add("Flash");
    c.Add("Tag", {RpcArgType::String, RpcArgType::Bytes, RpcArgType::Float, RpcArgType::Bool});
    return c;
}

// A real server on its own thread on a free loopback port, and clients polled on the test's
// thread. Every wait is bounded by a deadline, so a broken server fails a test instead of
// hanging it; the deadlines are generous, since they cost time only when a test fails.
class NetFixture : public ::testing::Test {
protected:
    RoomServerConfig Config() {
        RoomServerConfig config;
        config.port = 0;
        config.maxPlayersPerRoom = 4;
        // Longer than any stall of a busy test machine (a sanitizer build beside a parallel
        // compile stops this thread for seconds): a test that wants a time-out sets its own.
        config.peerTimeoutMs = 15000;
        config.rpcs = TestCatalog();
        return config;
    }
    void SetUp() override { StartServer(Config()); }
    void TearDown() override {
        peers.clear();
        if (server) server->Stop();
    }
    void StartServer(RoomServerConfig config) {
        server = std::make_unique<RoomServer>(config);
        ASSERT_TRUE(server->StartInProcess(0));
        ASSERT_NE(server->Port(), 0);
    }

    // A peer speaking `rpcs` (the test catalogue unless a test plays the game's own calls).
    Peer& AddPeer(const std::string& name, const RpcCatalog& rpcs = TestCatalog()) {
        peers.push_back(std::make_unique<Peer>(rpcs, name));
        return *peers.back();
    }
    // Connected and welcomed.
    Peer& Connect(const std::string& name, const RpcCatalog& rpcs = TestCatalog()) {
        Peer& p = AddPeer(name, rpcs);
        EXPECT_TRUE(p.client.Connect("127.0.0.1", server->Port()));
        EXPECT_TRUE(PumpUntil([&] { return p.client.IsConnected(); })) << name << " did not connect";
        return p;
    }
    Peer& InLobby(const std::string& name, const std::string& lobby, const RpcCatalog& rpcs = TestCatalog()) {
        Peer& p = Connect(name, rpcs);
        p.client.JoinLobby(lobby);
        EXPECT_TRUE(PumpUntil([&] { return p.client.InLobby(); }));
        return p;
    }
    // In a room of `lobby`: the first such peer creates it, the others join at random.
    Peer& InRoom(const std::string& name, const std::string& lobby, bool create, const RpcCatalog& rpcs = TestCatalog()) {
        Peer& p = InLobby(name, lobby, rpcs);
        if (create) p.client.CreateRoom();
        else p.client.JoinRandomRoom();
        EXPECT_TRUE(PumpUntil([&] { return p.client.InRoom(); })) << name << " did not get a room";
        return p;
    }

    void PollAll() {
        for (auto& p : peers) p->client.Poll();
    }
    bool PumpUntil(const std::function<bool()>& done, int maxMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < deadline; ++i) {
            PollAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Lets traffic settle for a while when the test expects nothing to arrive.
    void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

    std::unique_ptr<RoomServer> server;
    std::vector<std::unique_ptr<Peer>> peers;
};

} // namespace nettest

#include <enet/enet.h>

namespace nettest {

// A bare ENet connection that sends whatever bytes a test gives it: no hello unless asked,
// no checks. What a hostile or broken client looks like to the server.
class RawPeer {
public:
    RawPeer() {
        enet_initialize();
        host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    }
    ~RawPeer() {
        if (peer_ && connected) enet_peer_disconnect_now(peer_, 0);
        if (host_) enet_host_destroy(host_);
        enet_deinitialize();
    }
    bool Connect(uint16_t port) {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
        return peer_ != nullptr;
    }
    void Send(std::span<const uint8_t> bytes, uint8_t channel = kReliableChannel, bool reliable = true) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
    }
    void Send(const ClientMessage& m) { Send(Encode(m)); }
    void Poll() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                connected = false;
                disconnected = true;
                disconnectCode = event.data;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                std::string error;
                if (auto m = DecodeServerMessage({event.packet->data, event.packet->dataLength}, error))
                    received.push_back(*m);
                enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host_);
    }
    template <class T>
    const T* Last() const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (auto* m = std::get_if<T>(&*it)) return m;
        return nullptr;
    }

    bool connected = false;
    bool disconnected = false;
    uint32_t disconnectCode = 0;
    std::vector<ServerMessage> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

} // namespace nettest
