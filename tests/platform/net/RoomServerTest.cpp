/*
 * Runs a room server and several clients in one process and checks what each client is told while
 * players join, spawn, send state, make calls and leave. A test gets its peers from the fixture,
 * acts through a peer's client, then pumps until the effect shows in the heard records or in the
 * clients' player and view lists. What must arrive is awaited with PumpUntil; what must not arrive
 * is checked after a fixed PumpFor, because absence gives nothing to wait for. Player and view ids
 * are read back from the clients, so no test relies on particular numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/net/MessageCodec.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

using namespace nettest;

// Searches only the client's local list, which fills as messages are polled, so a caller expecting
// true has to pump first.
bool HasPlayer(const NetClient& c, uint32_t id) {
    const auto& ps = c.Players();
    return std::any_of(ps.begin(), ps.end(), [&](const PlayerInfo& p) { return p.id == id; });
}

using RoomServerSession = NetFixture;

TEST_F(RoomServerSession, PlayersOfOneLobbyNeverMeetThoseOfAnother) {
    // The last argument chooses between making a room (true) and joining one at random (false), so
    // the hosts must come before the joiners, who need an open room in their lobby.
    Peer& rampHost = InRoom("RampHost", "Ramp6", true);
    Peer& freeHost = InRoom("FreeHost", "FreeRide", true);
    Peer& rampJoiner = InRoom("RampJoiner", "Ramp6", false);
    Peer& freeJoiner = InRoom("FreeJoiner", "FreeRide", false);

    EXPECT_EQ(rampJoiner.client.Room(), rampHost.client.Room());
    EXPECT_EQ(freeJoiner.client.Room(), freeHost.client.Room());
    EXPECT_NE(rampHost.client.Room(), freeHost.client.Room());
    // A joiner can be in the room before the host has polled the news of it, hence the wait rather
    // than a plain check.
    ASSERT_TRUE(PumpUntil([&] { return HasPlayer(rampHost.client, rampJoiner.client.PlayerId()); }));
    ASSERT_TRUE(PumpUntil([&] { return HasPlayer(freeHost.client, freeJoiner.client.PlayerId()); }));

    rampHost.client.Spawn("Car", {1, 0, 0}, {}, 0, 0, {});
    ASSERT_TRUE(PumpUntil([&] { return rampJoiner.heard.spawned.size() == 1; }));
    // The spawn has already reached its own room; the extra 100 ms gives a misdirected copy time
    // to show up before the other room is checked for silence.
    PumpFor(100);
    for (Peer* p : {&freeHost, &freeJoiner}) {
        EXPECT_TRUE(p->heard.spawned.empty());
        // The list includes the client itself, so host plus joiner make two.
        EXPECT_EQ(p->client.Players().size(), 2u);
        EXPECT_FALSE(HasPlayer(p->client, rampHost.client.PlayerId()));
        EXPECT_FALSE(HasPlayer(p->client, rampJoiner.client.PlayerId()));
    }
}

TEST_F(RoomServerSession, RandomJoinFailsUntilARoomHasSpace) {
    Peer& first = InLobby("First", "Ramp6");
    first.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return !first.heard.joinRandomFailures.empty(); }));
    EXPECT_FALSE(first.client.InRoom());

    // Room for two only: First and Second fill it, so Third's random join below must fail although
    // a room exists.
    first.client.CreateRoom(2);
    ASSERT_TRUE(PumpUntil([&] { return first.client.InRoom(); }));
    EXPECT_FALSE(first.client.Room().empty());

    Peer& second = InRoom("Second", "Ramp6", false);
    EXPECT_EQ(second.client.Room(), first.client.Room());
    EXPECT_EQ(second.client.Players().size(), 2u);

    Peer& third = InLobby("Third", "Ramp6");
    third.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return !third.heard.joinRandomFailures.empty(); })) << "a full room took a third";

    // Creating makes a new room with a name of its own, which the next random join fills.
    third.client.CreateRoom();
    // The failed join left Third in its lobby, so it can create a room at once.
    ASSERT_TRUE(PumpUntil([&] { return third.client.InRoom(); }));
    EXPECT_NE(third.client.Room(), first.client.Room());
    Peer& fourth = InRoom("Fourth", "Ramp6", false);
    EXPECT_EQ(fourth.client.Room(), third.client.Room());
}

TEST_F(RoomServerSession, RandomJoinPrefersTheFullestRoomWithSpace) {
    Peer& a = InRoom("A", "Ramp6", true);
    Peer& b = InRoom("B", "Ramp6", true);
    InRoom("C", "Ramp6", false); // both rooms have one player: the older one wins
    // With C beside A the rooms hold two players and one, so D is expected in A's room, making
    // three there.
    Peer& d = InRoom("D", "Ramp6", false);
    EXPECT_EQ(d.client.Room(), a.client.Room());
    EXPECT_NE(d.client.Room(), b.client.Room());
}

TEST_F(RoomServerSession, ASpawnReachesEveryoneWithItsOwnerAndPose) {
    Peer& owner = InRoom("Ali", "Ramp6", true);
    Peer& b = InRoom("Bea", "Ramp6", false);
    Peer& c = InRoom("Cem", "Ramp6", false);
    ASSERT_TRUE(PumpUntil([&] { return owner.client.Players().size() == 3; }));

    const engine::Quat turned = engine::Quat::Euler(0, 90, 0);
    // Spawn returns before the server has answered, so it can only give a token for the request.
    // The acceptance pairs that token with the view id by which everyone in the room then knows
    // the object.
    const uint32_t token = owner.client.Spawn("Golf-1", {3, 1, -2}, turned, 0, 40, {9, 8, 7});
    ASSERT_NE(token, 0u);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty() && b.heard.spawned.size() == 1 &&
                                       c.heard.spawned.size() == 1; }));
    EXPECT_EQ(owner.heard.accepted[0].first, token);
    const uint32_t viewId = owner.heard.accepted[0].second;
    EXPECT_NE(viewId, 0u);
    // The owner has its own copy as soon as the acceptance is heard; the copies at the other
    // players must not be marked as theirs.
    EXPECT_TRUE(owner.client.FindView(viewId)->mine);
    EXPECT_TRUE(owner.heard.spawned.empty()) << "the owner is told through the acceptance only";
    for (Peer* p : {&b, &c}) {
        const ViewRecord& v = p->heard.spawned[0];
        EXPECT_EQ(v.id, viewId);
        EXPECT_EQ(v.owner, (PlayerInfo{owner.client.PlayerId(), "Ali"}));
        EXPECT_FALSE(v.mine);
        EXPECT_EQ(v.resource, "Golf-1");
        EXPECT_EQ(v.position, (engine::Vec3{3, 1, -2}));
        // Compared by angle with a margin because rounding could break exact equality of a
        // computed rotation; the small whole coordinates above can be compared exactly.
        EXPECT_LT(engine::AngleBetween(v.rotation, turned), 0.01f);
        EXPECT_EQ(v.state, (std::vector<uint8_t>{9, 8, 7}));
    }
}

TEST_F(RoomServerSession, StateReachesTheOthersAndALateJoinerStartsFromTheLatest) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    Peer& watcher = InRoom("Watcher", "Ramp6", false);
    owner.client.Spawn("Car", {}, {}, 0, 0, {0});
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty() && !watcher.heard.spawned.empty(); }));
    const uint32_t viewId = owner.heard.accepted[0].second;

    // Each state is awaited before the next is sent, so one that got lost cannot hide behind a
    // newer one. The last round sends {5, 10} at time 500, which is what the late joiner must
    // start from.
    for (uint8_t i = 1; i <= 5; ++i) {
        const std::vector<uint8_t> state{i, uint8_t(i * 2)};
        ASSERT_TRUE(owner.client.SendState(viewId, 100u * i, state));
        ASSERT_TRUE(PumpUntil([&] { return watcher.client.FindView(viewId)->state == state; }));
    }
    EXPECT_TRUE(owner.heard.states.empty()) << "state is not echoed to its owner";
    EXPECT_EQ(watcher.client.FindView(viewId)->stateTime, 500u);

    Peer& late = InRoom("Late", "Ramp6", false);
    ASSERT_TRUE(PumpUntil([&] { return late.heard.spawned.size() == 1; }));
    EXPECT_EQ(late.heard.spawned[0].id, viewId);
    EXPECT_EQ(late.heard.spawned[0].owner.name, "Owner");
    // The spawn itself carried {0}; hearing {5, 10} shows that the server keeps a view's latest
    // state and hands it over with the spawn.
    EXPECT_EQ(late.heard.spawned[0].state, (std::vector<uint8_t>{5, 10}));
    EXPECT_EQ(late.heard.spawned[0].stateTime, 500u);
    EXPECT_EQ(late.client.Players().size(), 3u);
}

TEST_F(RoomServerSession, ACallReachesEveryCopyTheSendersIncluded) {
    Peer& a = InRoom("A", "Ramp6", true);
    Peer& b = InRoom("B", "Ramp6", false);
    Peer& c = InRoom("C", "Ramp6", false);
    // B owns the view but A makes the calls on it below, so a caller need not be the owner.
    b.client.Spawn("Car", {}, {}, 0, 0, {});
    ASSERT_TRUE(PumpUntil([&] { return !b.heard.accepted.empty() && a.heard.spawned.size() == 1 &&
                                       c.heard.spawned.size() == 1; }));
    const uint32_t viewId = b.heard.accepted[0].second;

    // One argument of each of four kinds, with the lowest and highest byte values; 2.5 has an
    // exact binary form, so the arguments can be compared with plain equality.
    const RpcArgs args{std::string("hi"), RpcBytes{{0, 255}}, 2.5f, true};
    ASSERT_TRUE(a.client.SendRpc(viewId, "Tag", RpcTarget::All, args));
    ASSERT_TRUE(PumpUntil([&] { return a.heard.calls.size() == 1 && b.heard.calls.size() == 1 &&
                                       c.heard.calls.size() == 1; }));
    for (Peer* p : {&a, &b, &c}) {
        EXPECT_EQ(p->heard.calls[0].viewId, viewId);
        EXPECT_EQ(p->heard.calls[0].name, "Tag");
        EXPECT_EQ(p->heard.calls[0].sender.id, a.client.PlayerId());
        EXPECT_EQ(p->heard.calls[0].args, args);
    }

    ASSERT_TRUE(a.client.SendRpc(viewId, "Honk", RpcTarget::Others, {3}));
    ASSERT_TRUE(PumpUntil([&] { return b.heard.calls.size() == 2 && c.heard.calls.size() == 2; }));
    // B and C have had the second call by now; the wait allows for a stray copy to A, whose count
    // must stay at the one call sent to All.
    PumpFor(50);
    EXPECT_EQ(a.heard.calls.size(), 1u);

    // A call the catalogue does not know never leaves the client, so it cannot get it dropped.
    EXPECT_FALSE(a.client.SendRpc(viewId, "Explode", RpcTarget::All, {}));
    // A known name is not enough: Honk went out with a number above, so a string in its place is
    // refused as well.
    EXPECT_FALSE(a.client.SendRpc(viewId, "Honk", RpcTarget::All, {std::string("three")}));
    PumpFor(50);
    EXPECT_TRUE(a.client.IsConnected());
}

TEST_F(RoomServerSession, AGonePlayersViewsAreDestroyedForEveryoneElse) {
    enum class Way { Leave, Disconnect, GoSilent };
    RoomServerConfig config = Config();
    config.peerTimeoutMs = 2000; // for the one that goes silent
    config.rejoinGraceMs = 1000; // and then does not come back for its place
    // Settings are handed over when a server starts, so the running one is replaced before any
    // peer connects.
    server->Stop();
    StartServer(config);
    for (Way way : {Way::Leave, Way::Disconnect, Way::GoSilent}) {
        SCOPED_TRACE(int(way));
        // A lobby for each round keeps the random joins of B and C away from rooms left over from
        // an earlier round.
        const std::string lobby = "Lobby" + std::to_string(int(way));
        Peer& goer = InRoom("Goer", lobby, true);
        Peer& b = InRoom("B", lobby, false);
        Peer& c = InRoom("C", lobby, false);
        goer.client.Spawn("Car", {}, {}, 0, 0, {});
        goer.client.Spawn("Trailer", {}, {}, 0, 0, {});
        // The bike is the control: of three views the goer owns two, so exactly one must be left
        // once it has gone.
        c.client.Spawn("Bike", {}, {}, 0, 0, {});
        ASSERT_TRUE(PumpUntil([&] { return b.client.Views().size() == 3 && c.client.Views().size() == 3; }));
        // Noted while the goer is still in the room, since its client may no longer know the id
        // afterwards.
        const uint32_t goerId = goer.client.PlayerId();
        std::set<uint32_t> goersViews;
        for (const auto& [id, v] : b.client.Views())
            if (v.owner.id == goerId) goersViews.insert(id);
        ASSERT_EQ(goersViews.size(), 2u);

        LeaveReason expected = LeaveReason::Left;
        if (way == Way::Leave) {
            goer.client.LeaveRoom();
        } else if (way == Way::Disconnect) {
            goer.client.Disconnect();
            expected = LeaveReason::Disconnected;
        } else {
            // It stops polling, as a frozen or unplugged phone would; only the server's timeout
            // notices.
            expected = LeaveReason::TimedOut;
        }
        // PumpUntil would poll the goer too and so keep the silent one alive. Only a goer that
        // leaves the room politely is polled here; after a disconnect or a silence the others must
        // learn of it without its help.
        auto poll = [&] {
            b.client.Poll();
            c.client.Poll();
            if (way == Way::Leave) goer.client.Poll();
        };
        // The slowest case needs about 2000 ms of timeout plus 1000 ms of grace, so 30 seconds
        // leaves ample slack. If the deadline passes, the loop just ends and the size check below
        // reports it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && (b.heard.left.empty() || c.heard.left.empty())) {
            poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (Peer* p : {&b, &c}) {
            ASSERT_EQ(p->heard.left.size(), 1u);
            EXPECT_EQ(p->heard.left[0].first.id, goerId);
            EXPECT_EQ(p->heard.left[0].second, expected);
            // Compared as sets, so the order in which the two views are destroyed does not matter.
            EXPECT_EQ(std::set<uint32_t>(p->heard.destroyed.begin(), p->heard.destroyed.end()), goersViews);
            EXPECT_EQ(p->client.Views().size(), 1u) << "the others' views stay";
            EXPECT_FALSE(HasPlayer(p->client, goerId));
        }
        if (way == Way::Leave) {
            // Leaving ends the membership of the room and clears the views, but the connection
            // stays up.
            ASSERT_TRUE(PumpUntil([&] { return goer.heard.leftRooms == 1; }));
            EXPECT_TRUE(goer.client.Views().empty());
            EXPECT_TRUE(goer.client.IsConnected());
        }
        // This destroys the peers that goer, b and c refer to, so it has to be the last step of a
        // round.
        peers.clear();
    }
}

TEST_F(RoomServerSession, AnOwnerDestroyingItsViewRemovesItForOthersAndLateJoiners) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    Peer& b = InRoom("B", "Ramp6", false);
    owner.client.Spawn("Car", {}, {}, 0, 0, {});
    owner.client.Spawn("Cone", {}, {}, 0, 0, {});
    ASSERT_TRUE(PumpUntil([&] { return owner.heard.accepted.size() == 2 && b.client.Views().size() == 2; }));
    // Acceptances are read in the order of the spawns: the first is the car, the second the cone.
    const uint32_t car = owner.heard.accepted[0].second;
    ASSERT_TRUE(owner.client.DestroyView(car));
    ASSERT_TRUE(PumpUntil([&] { return b.heard.destroyed.size() == 1; }));
    EXPECT_EQ(b.heard.destroyed[0], car);
    EXPECT_FALSE(b.client.DestroyView(owner.heard.accepted[1].second)) << "only the owner destroys";

    // A player who was not there for the destruction shows whether the server itself has forgotten
    // the car.
    Peer& late = InRoom("Late", "Ramp6", false);
    ASSERT_TRUE(PumpUntil([&] { return late.heard.spawned.size() == 1; }));
    EXPECT_EQ(late.heard.spawned[0].resource, "Cone");
}

TEST_F(RoomServerSession, StateOfAGroupGoesOnlyToPlayersInterestedInIt) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    Peer& all = InRoom("All", "Ramp6", false);
    Peer& narrow = InRoom("Narrow", "Ramp6", false);
    // Narrow gives up all numbered groups, while All never sets its interest and still hears group
    // 3. The fourth argument of Spawn below puts the car in that group.
    narrow.client.SetInterestGroups({});
    owner.client.Spawn("Car", {}, {}, 3, 0, {});
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty() && all.heard.spawned.size() == 1 &&
                                       narrow.heard.spawned.size() == 1; }))
        << "spawns reach everyone whatever their interest";
    const uint32_t viewId = owner.heard.accepted[0].second;
    owner.client.SendState(viewId, 1, std::vector<uint8_t>{1});
    ASSERT_TRUE(PumpUntil([&] { return all.heard.states.size() == 1; }));
    PumpFor(50);
    EXPECT_TRUE(narrow.heard.states.empty());

    narrow.client.SetInterestGroups({3});
    // Nothing confirms a change of interest, and it travels on another connection than the owner's
    // state. Without this pause the server could handle state 2 first, filter it by the old
    // interest, and the wait below would run out.
    PumpFor(20);
    owner.client.SendState(viewId, 2, std::vector<uint8_t>{2});
    ASSERT_TRUE(PumpUntil([&] { return narrow.heard.states.size() == 1; }));
}

// The server encodes a state once, into one packet that the room's other members share, and ENet
// frees it once the last of them has been sent it.
TEST_F(RoomServerSession, StateFansOutAsOnePacketToExactlyTheRoomsOtherMembers) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    const std::vector<Peer*> members{&InRoom("A", "Ramp6", false), &InRoom("B", "Ramp6", false),
                                     &InRoom("C", "Ramp6", false)};
    // Three ways for a state to go astray: back to its sender, to another room of the same lobby,
    // and to another lobby.
    const std::vector<Peer*> outsiders{&owner, &InRoom("NextRoom", "Ramp6", true), &InRoom("OtherLobby", "Ramp7", true)};
    ASSERT_NE(outsiders[1]->client.Room(), owner.client.Room()) << "the first room is full";
    owner.client.Spawn("Car", {}, {}, 0, 0, {0});
    ASSERT_TRUE(PumpUntil([&] {
        return !owner.heard.accepted.empty() &&
               std::all_of(members.begin(), members.end(), [](Peer* m) { return m->heard.spawned.size() == 1; });
    }));
    const uint32_t viewId = owner.heard.accepted[0].second;
    // Packets from the joins and the spawn must be gone before the counters are read, so that the
    // differences below come from the states alone.
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().packetsHeld == 0; })) << "the joins and the spawn acknowledged";

    const RoomServerStats before = server->Stats();
    constexpr uint32_t kStates = 5;
    for (uint32_t i = 1; i <= kStates; ++i) {
        ASSERT_TRUE(owner.client.SendState(viewId, i, std::vector<uint8_t>{uint8_t(i), 7}));
        ASSERT_TRUE(PumpUntil([&] {
            return std::all_of(members.begin(), members.end(), [&](Peer* m) { return m->heard.states.size() == i; });
        }));
    }
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().packetsHeld == 0; })) << "every shared packet freed";
    const RoomServerStats after = server->Stats();
    // Five states for three members: packetsMade must rise by 5 and messagesOut by 15. A copy for
    // each member would raise both by 15.
    EXPECT_EQ(after.packetsMade - before.packetsMade, kStates) << "one packet per state, not one per member";
    EXPECT_EQ(after.messagesOut - before.messagesOut, kStates * members.size());
    for (Peer* m : members)
        for (uint32_t i = 0; i < kStates; ++i) {
            EXPECT_EQ(m->heard.states[i].stateTime, i + 1);
            EXPECT_EQ(m->heard.states[i].state, (std::vector<uint8_t>{uint8_t(i + 1), 7}));
        }
    PumpFor(50);
    for (Peer* o : outsiders) EXPECT_TRUE(o->heard.states.empty()) << o->client.PlayerName();
}

// Packets queued for a member that leaves mid-stream go with its connection, and the others
// still get theirs.
TEST_F(RoomServerSession, SharedStatePacketsAreFreedWhenAMemberLeavesMidStream) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    Peer& stays = InRoom("Stays", "Ramp6", false);
    Peer& leaves = InRoom("Leaves", "Ramp6", false);
    owner.client.Spawn("Car", {}, {}, 0, 0, {0});
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty() && leaves.heard.spawned.size() == 1; }));
    const uint32_t viewId = owner.heard.accepted[0].second;
    // Nothing is pumped between the sends, so states are still on their way when the member drops
    // out after the twentieth; each Flush pushes its state out at once.
    for (uint32_t i = 1; i <= 40; ++i) {
        owner.client.SendState(viewId, i, std::vector<uint8_t>(64, uint8_t(i)));
        owner.client.Flush();
        if (i == 20) leaves.client.Disconnect();
    }
    // The owner and the one who stays make two connections. Holding no packets as well shows that
    // those meant for the departed member were released.
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().connections == 2 && server->Stats().packetsHeld == 0; }));
    // Only the newest state matters here; the test does not require all forty to arrive.
    ASSERT_TRUE(PumpUntil([&] { return stays.client.FindView(viewId)->stateTime == 40; }));
}

TEST_F(RoomServerSession, ClientsLearnWhyTheConnectionEnded) {
    Peer& a = InRoom("A", "Ramp6", true);
    // Read before the server stops, because the port is needed afterwards as one where nobody
    // answers.
    const uint16_t port = server->Port();
    server->Stop();
    ASSERT_TRUE(PumpUntil([&] { return !a.heard.disconnects.empty(); }));
    EXPECT_EQ(a.heard.disconnects[0].reason, DisconnectInfo::Reason::ServerClosed);
    EXPECT_FALSE(a.client.InRoom());
    EXPECT_TRUE(a.client.Views().empty());

    // Nobody listens on that port any more: the connection attempt gives up by itself.
    Peer& b = AddPeer("B");
    b.client.SetTimeoutMs(300);
    // True means only that the attempt has begun; its failure is reported later as a disconnect,
    // after the shortened 300 ms timeout.
    ASSERT_TRUE(b.client.Connect("127.0.0.1", port));
    ASSERT_TRUE(PumpUntil([&] { return !b.heard.disconnects.empty(); }));
    EXPECT_EQ(b.heard.disconnects[0].reason, DisconnectInfo::Reason::ConnectFailed);

    // Closing on purpose is reported too, on the next poll.
    StartServer(Config());
    Peer& c = Connect("C");
    c.client.Disconnect();
    c.client.Poll();
    ASSERT_EQ(c.heard.disconnects.size(), 1u);
    EXPECT_EQ(c.heard.disconnects[0].reason, DisconnectInfo::Reason::ClientClosed);
}

} // namespace
