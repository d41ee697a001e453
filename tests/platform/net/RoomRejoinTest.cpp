// A connection that drops and comes back: the player returns to its room as itself, with its
// car under the same view id, and the others only see that car stand still meanwhile.
#include <gtest/gtest.h>

#include "tests/platform/net/NetTestKit.h"
#include "tests/platform/net/UdpRelay.h"

namespace {

using namespace nettest;

class RoomRejoin : public NetFixture {
protected:
    void StartWithPeerTimeout(uint32_t ms) {
        RoomServerConfig config = Config();
        config.peerTimeoutMs = ms;
        config.rejoinGraceMs = 30000;
        server->Stop();
        StartServer(config);
        relay = std::make_unique<UdpRelay>(server->Port());
    }
    // `mover` through the relay with its car, `watcher` straight to the server in its room.
    void MeetInARoom() {
        Peer& m = AddPeer("Mover");
        m.client.SetTimeoutMs(2000);
        m.client.SetReconnect(60000);
        ASSERT_TRUE(m.client.Connect("127.0.0.1", relay->Port()));
        ASSERT_TRUE(PumpUntil([&] { return m.client.IsConnected(); }));
        m.client.JoinLobby("L");
        ASSERT_TRUE(PumpUntil([&] { return m.client.InLobby(); }));
        m.client.CreateRoom();
        ASSERT_TRUE(PumpUntil([&] { return m.client.InRoom(); }));
        mover = &m;
        watcher = &InRoom("Watcher", "L", false);
        mover->client.Spawn("Car", {1, 2, 3}, {}, 0, 1, {7});
        ASSERT_TRUE(PumpUntil([&] { return watcher->client.Views().size() == 1 && mover->client.Views().size() == 1; }));
        car = watcher->client.Views().begin()->first;
        moverId = mover->client.PlayerId();
        room = mover->client.Room();
    }

    std::unique_ptr<UdpRelay> relay;
    Peer* mover = nullptr;
    Peer* watcher = nullptr;
    uint32_t car = 0, moverId = 0;
    std::string room;
};

TEST_F(RoomRejoin, ADroppedConnectionComesBackToItsRoomWithItsCar) {
    struct Case {
        const char* name;
        uint32_t serverPeerTimeoutMs;
        bool serverNoticesFirst; // it holds the place; otherwise the new connection replaces the old
    };
    for (const Case& c : {Case{"back before the server noticed", 15000, false},
                          Case{"back after the server held the place", 2000, true}}) {
        SCOPED_TRACE(c.name);
        peers.clear();
        StartWithPeerTimeout(c.serverPeerTimeoutMs);
        MeetInARoom();
        if (HasFatalFailure()) return;

        relay->Cut();
        ASSERT_TRUE(PumpUntil([&] { return mover->heard.reconnecting == 1; }));
        EXPECT_TRUE(mover->client.IsReconnecting());
        EXPECT_FALSE(mover->client.InRoom());
        if (c.serverNoticesFirst) {
            ASSERT_TRUE(PumpUntil([&] { return server->Stats().connections == 1; }));
        }
        relay->Restore();
        ASSERT_TRUE(PumpUntil([&] { return !mover->heard.reconnected.empty(); }));

        EXPECT_EQ(mover->heard.reconnected[0], std::make_pair(room, true));
        EXPECT_TRUE(mover->client.IsConnected());
        EXPECT_EQ(mover->client.PlayerId(), moverId);
        EXPECT_EQ(mover->client.Room(), room);
        ASSERT_NE(mover->client.FindView(car), nullptr);
        EXPECT_TRUE(mover->client.FindView(car)->mine);
        EXPECT_TRUE(mover->heard.disconnects.empty());
        // The watcher never lost the car or its driver: it stood still, and now it moves again.
        EXPECT_TRUE(watcher->heard.destroyed.empty());
        EXPECT_TRUE(watcher->heard.left.empty());
        const std::vector<uint8_t> moved{42};
        ASSERT_TRUE(mover->client.SendState(car, 2, moved));
        EXPECT_TRUE(PumpUntil([&] {
            const ViewRecord* v = watcher->client.FindView(car);
            return v && v->state == moved;
        }));
        EXPECT_EQ(server->Stats().connections, 2u);
        EXPECT_EQ(server->Stats().views, 1u);
    }
}

TEST_F(RoomRejoin, NobodyElseTakesAHeldPlace) {
    StartWithPeerTimeout(2000);
    MeetInARoom();
    if (HasFatalFailure()) return;
    relay->Cut();
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().connections == 1; }));

    // Right room and player, but a guessed key; and the right key's owner asking for a room
    // it was never in is refused the same way.
    RawPeer thief;
    ASSERT_TRUE(thief.Connect(server->Port()));
    ASSERT_TRUE(PumpUntil([&] {
        thief.Poll();
        return thief.connected;
    }));
    thief.Send(ClientMessage{HelloMsg{kProtocolVersion, TestCatalog().Fingerprint(), "Thief"}});
    thief.Send(ClientMessage{RejoinMsg{room, moverId, 12345}});
    thief.Send(ClientMessage{RejoinMsg{"Room-elsewhere-1", moverId, 12345}});
    ASSERT_TRUE(PumpUntil([&] {
        thief.Poll();
        return std::count_if(thief.received.begin(), thief.received.end(), [](const ServerMessage& m) {
                   auto* e = std::get_if<ErrorMsg>(&m);
                   return e && e->code == ErrorCode::RejoinRefused;
               }) == 2;
    }));
    EXPECT_EQ(thief.Last<RejoinedMsg>(), nullptr);
    EXPECT_TRUE(thief.connected) << "a refused rejoin is not a reason to drop";

    // The place is still there for the real player.
    relay->Restore();
    ASSERT_TRUE(PumpUntil([&] { return !mover->heard.reconnected.empty(); }));
    EXPECT_TRUE(mover->heard.reconnected[0].second);
    EXPECT_EQ(mover->client.PlayerId(), moverId);
}

TEST_F(RoomRejoin, APlaceHeldTooLongIsGivenUpAndThePlayerJoinsAnewWhenItComesBack) {
    RoomServerConfig config = Config();
    config.peerTimeoutMs = 2000;
    config.rejoinGraceMs = 500;
    server->Stop();
    StartServer(config);
    relay = std::make_unique<UdpRelay>(server->Port());
    MeetInARoom();
    if (HasFatalFailure()) return;
    relay->Cut();
    // The others see the car go once the place is given up.
    ASSERT_TRUE(PumpUntil([&] { return watcher->heard.destroyed == std::vector<uint32_t>{car}; }));
    ASSERT_EQ(watcher->heard.left.size(), 1u);
    EXPECT_EQ(watcher->heard.left[0].second, LeaveReason::TimedOut);
    relay->Restore();
    ASSERT_TRUE(PumpUntil([&] { return !mover->heard.reconnected.empty(); }));
    // The watcher's room has space, so that is where it lands, as a new player with no car.
    EXPECT_EQ(mover->heard.reconnected[0], std::make_pair(room, false));
    EXPECT_NE(mover->client.PlayerId(), moverId);
    EXPECT_TRUE(mover->client.Views().empty());
    EXPECT_TRUE(PumpUntil([&] { return watcher->heard.joined.size() == 1; }));
}

// Without reconnecting the loss is reported at once; with it, once the window is over.
TEST_F(RoomRejoin, ALineThatStaysCutIsReportedLost) {
    for (uint32_t windowMs : {0u, 2500u}) {
        SCOPED_TRACE(windowMs);
        peers.clear();
        StartWithPeerTimeout(15000);
        MeetInARoom();
        if (HasFatalFailure()) return;
        mover->client.SetReconnect(windowMs);
        relay->Cut();
        ASSERT_TRUE(PumpUntil([&] { return !mover->heard.disconnects.empty(); }));
        EXPECT_EQ(mover->heard.reconnecting, windowMs ? 1 : 0);
        EXPECT_TRUE(mover->heard.reconnected.empty());
        EXPECT_EQ(mover->heard.disconnects[0].reason, DisconnectInfo::Reason::ConnectionLost);
        EXPECT_EQ(mover->client.GetState(), NetClient::State::Disconnected);
    }
}

} // namespace
