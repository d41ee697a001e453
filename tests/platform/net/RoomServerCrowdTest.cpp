// Crowds of connections that never play, against a real server: one address cannot take more
// than its share, connections that idle are closed, and an honest player still gets a room
// and plays while the crowd holds on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "tests/platform/net/HostileCrowd.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

using namespace nettest;

class RoomServerCrowd : public NetFixture {
protected:
    void SetUp() override {} // each test starts the server it needs

    // Pumps the players and keeps every crowd connection alive.
    bool Until(const std::function<bool()>& done, int maxMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& c : crowds) c->Service();
            PollAll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void For(int ms) { Until([] { return false; }, ms); }
    size_t CrowdConnected() const {
        size_t n = 0;
        for (const auto& c : crowds) n += c->Connected();
        return n;
    }
    // Half of each crowd says hello and then does nothing; the rest never says a word.
    void Connect(const std::string& address, size_t count) {
        crowds.push_back(std::make_unique<HostileCrowd>(address, count));
        ASSERT_TRUE(crowds.back()->Ok()) << address;
        crowds.back()->ConnectAll(server->Port(), count);
    }
    void HelloFromHalf() {
        const HelloMsg hello{kProtocolVersion, TestCatalog().Fingerprint(), "Idle"};
        for (auto& c : crowds)
            for (size_t i = 0; i < c->Peers().size(); i += 2)
                if (c->Peers()[i]->state == ENET_PEER_STATE_CONNECTED) HostileCrowd::Send(c->Peers()[i], hello);
    }
    // Waits until the number of crowd connections has held still for a while.
    void Settle() {
        size_t last = SIZE_MAX;
        auto stillSince = std::chrono::steady_clock::now();
        Until([&] {
            const size_t now = CrowdConnected();
            if (now != last) {
                last = now;
                stillSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - stillSince > std::chrono::milliseconds(1500);
        });
    }

    // Two honest players meet in a room and play: spawn, stream state, call.
    void ExpectTwoPlayersCanPlay() {
        Peer& a = AddPeer("Ayse");
        Peer& b = AddPeer("Bora");
        ASSERT_TRUE(a.client.Connect("127.0.0.1", server->Port()));
        ASSERT_TRUE(b.client.Connect("127.0.0.1", server->Port()));
        ASSERT_TRUE(Until([&] { return a.client.IsConnected() && b.client.IsConnected(); })) << "honest players kept out";
        a.client.JoinLobby("Ramp6");
        b.client.JoinLobby("Ramp6");
        ASSERT_TRUE(Until([&] { return a.client.InLobby() && b.client.InLobby(); }));
        a.client.CreateRoom();
        ASSERT_TRUE(Until([&] { return a.client.InRoom(); }));
        b.client.JoinRandomRoom();
        ASSERT_TRUE(Until([&] { return b.client.InRoom(); }));
        a.client.Spawn("Car", {}, {}, 0, 0, {});
        ASSERT_TRUE(Until([&] { return !a.heard.accepted.empty() && b.client.Views().size() == 1; }));
        const uint32_t car = a.heard.accepted[0].second;
        ASSERT_TRUE(a.client.SendState(car, 1, std::vector<uint8_t>{42}));
        ASSERT_TRUE(Until([&] {
            const ViewRecord* v = b.client.FindView(car);
            return v && v->state == std::vector<uint8_t>{42};
        }));
        ASSERT_TRUE(b.client.SendRpc(car, "Honk", RpcTarget::All, {3}));
        ASSERT_TRUE(Until([&] { return !a.heard.calls.empty(); }));
        EXPECT_TRUE(a.heard.disconnects.empty());
        EXPECT_TRUE(b.heard.disconnects.empty());
    }

    RoomServerConfig CrowdConfig() {
        RoomServerConfig config = Config();
        config.peerTimeoutMs = 30000; // the crowd answers ENet's pings; only our rules may close it
        return config;
    }

    std::vector<std::unique_ptr<HostileCrowd>> crowds;
};

struct CrowdCase {
    const char* name;
    size_t addresses;
    size_t perAddress;
};

class RoomServerCrowdCase : public RoomServerCrowd, public ::testing::WithParamInterface<CrowdCase> {};

// 1,100 connections that never play, from one address or from many (each under the
// per-address limit), with the server's own limits and generous time-outs.
TEST_P(RoomServerCrowdCase, AnHonestGameGetsInAndPlaysWhileTheCrowdHoldsOn) {
    const CrowdCase& c = GetParam();
    StartServer(CrowdConfig());
    const uint64_t logFrom = engine::Log::NextSequence();
    for (size_t a = 0; a < c.addresses; ++a) Connect("127.0.1." + std::to_string(a + 1), c.perAddress);
    Settle();
    HelloFromHalf();
    For(500);
    const RoomServerConfig& limits = server->Config();
    EXPECT_LE(CrowdConnected(), std::min(limits.maxConnections, c.addresses * limits.maxConnectionsPerAddress));
    EXPECT_LE(server->Stats().connections, limits.maxConnections - limits.reservedConnections);
    std::printf("%zu of %zu crowd connections held, %llu on the server\n", CrowdConnected(), c.addresses * c.perAddress,
                static_cast<unsigned long long>(server->Stats().connections));

    ExpectTwoPlayersCanPlay();
    if (c.addresses > 1) {
        EXPECT_TRUE(engine::Log::ContainsSince("to make way for a new connection", logFrom));
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, RoomServerCrowdCase,
                         ::testing::Values(CrowdCase{"OneAddress", 1, 1100}, CrowdCase{"FortyAddresses", 40, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomServerCrowd, OneAddressGetsNoMoreThanItsShare) {
    RoomServerConfig config = CrowdConfig();
    config.maxConnectionsPerAddress = 3;
    StartServer(config);
    Connect("127.0.0.3", 5);
    Settle();
    EXPECT_EQ(CrowdConnected(), 3u);
    Peer& honest = AddPeer("Honest");
    ASSERT_TRUE(honest.client.Connect("127.0.0.1", server->Port()));
    EXPECT_TRUE(Until([&] { return honest.client.IsConnected(); }));
}

TEST_F(RoomServerCrowd, ConnectionsThatNeverReachARoomAreClosed) {
    RoomServerConfig config = CrowdConfig();
    config.helloTimeoutMs = 300;
    config.roomTimeoutMs = 600;
    StartServer(config);
    RawPeer silent, lobbyOnly;
    for (RawPeer* raw : {&silent, &lobbyOnly}) ASSERT_TRUE(raw->Connect(server->Port()));
    Peer& player = AddPeer("Player");
    ASSERT_TRUE(player.client.Connect("127.0.0.1", server->Port()));
    auto pollRaw = [&] {
        silent.Poll();
        lobbyOnly.Poll();
    };
    ASSERT_TRUE(Until([&] { pollRaw(); return silent.connected && lobbyOnly.connected && player.client.IsConnected(); }));
    lobbyOnly.Send(ClientMessage{HelloMsg{kProtocolVersion, TestCatalog().Fingerprint(), "Lurker"}});
    lobbyOnly.Send(ClientMessage{JoinLobbyMsg{"Ramp6"}});
    player.client.JoinLobby("Ramp6");
    ASSERT_TRUE(Until([&] { return player.client.InLobby(); }));
    player.client.CreateRoom();

    ASSERT_TRUE(Until([&] { pollRaw(); return silent.disconnected && lobbyOnly.disconnected; }));
    EXPECT_EQ(silent.disconnectCode, uint32_t(ErrorCode::Unauthorised));
    EXPECT_EQ(lobbyOnly.disconnectCode, uint32_t(ErrorCode::Timeout));
    ASSERT_NE(lobbyOnly.Last<ErrorMsg>(), nullptr);
    EXPECT_NE(lobbyOnly.Last<ErrorMsg>()->text.find("in no room"), std::string::npos);

    // A player in a room may stay as long as it likes; once out of its room the clock runs again.
    For(1000);
    EXPECT_TRUE(player.client.InRoom());
    player.client.LeaveRoom();
    ASSERT_TRUE(Until([&] { return !player.heard.disconnects.empty(); }));
    EXPECT_EQ(player.heard.disconnects[0].code, ErrorCode::Timeout);
}

} // namespace
