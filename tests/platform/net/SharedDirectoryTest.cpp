// Rooms across several room servers behind one directory on Redis. Every test starts a
// redis-server of its own on the loopback (and skips when none is installed).
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "platform/net/SharedRoomDirectory.h"
#include "tests/ChildProcess.h"
#include "tests/platform/net/NetTestKit.h"
#include "tests/platform/net/RedisProcess.h"

namespace {

using namespace nettest;

class SharedDirectory : public NetFixture {
protected:
    void SetUp() override {
        if (RedisServerProgram().empty()) GTEST_SKIP() << "redis-server is not installed: the shared directory is not tested";
        redis = std::make_unique<RedisProcess>();
        ASSERT_TRUE(redis->Error().empty()) << redis->Error();
    }
    DirectorySettings Settings() const {
        DirectorySettings s;
        s.host = "127.0.0.1";
        s.port = redis->Port();
        s.heartbeatMs = 200;
        s.expiryMs = 1000;
        return s;
    }
    std::unique_ptr<RedisProcess> redis;
};

TEST_F(SharedDirectory, ParsesOnlyRedisUrls) {
    DirectorySettings s;
    std::string error;
    EXPECT_TRUE(ParseDirectoryUrl("redis://10.0.0.5:6380", s, error));
    EXPECT_EQ(s.host, "10.0.0.5");
    EXPECT_EQ(s.port, 6380);
    EXPECT_TRUE(ParseDirectoryUrl("redis://rooms.local", s, error));
    EXPECT_EQ(s.port, 6379);
    for (const char* bad : {"", "10.0.0.5:6379", "http://a:1", "redis://", "redis://a:0", "redis://a:70000",
                            "redis://a:x", "redis://a b:1", "redis://a;DEL x:1"}) {
        EXPECT_FALSE(ParseDirectoryUrl(bad, s, error)) << bad;
        EXPECT_NE(error.find("redis://HOST:PORT"), std::string::npos) << bad;
    }
}

TEST_F(SharedDirectory, ServersSeeEachOthersOpenRoomsUntilTheyGo) {
    SharedRoomDirectory a(Settings(), "aaaaaa", "127.0.0.1", 4001), b(Settings(), "bbbbbb", "127.0.0.2", 4002);
    a.Publish({{"Room-aaaaaa-1", "Ramp1", {}, {}, 0, 3, 8}, {"Room-aaaaaa-2", "Ramp1", {}, {}, 0, 8, 8},
               {"Room-aaaaaa-3", "Park1", {}, {}, 0, 1, 8}},
              12);
    b.Publish({{"Room-bbbbbb-1", "Ramp1", {}, {}, 0, 2, 8}}, 2);

    // The full room is not offered, nor a server's own.
    std::vector<ListedRoom> open = b.OpenRooms("Ramp1");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].name, "Room-aaaaaa-1");
    EXPECT_EQ(open[0].host, "127.0.0.1");
    EXPECT_EQ(open[0].port, 4001);
    EXPECT_EQ(open[0].players, 3u);
    EXPECT_EQ(open[0].server, "aaaaaa");
    std::map<std::string, size_t> load;
    for (const ListedServer& s : a.Servers()) load[s.tag] = s.players;
    EXPECT_EQ(load, (std::map<std::string, size_t>{{"aaaaaa", 12}, {"bbbbbb", 2}}));

    // A room that closes goes with the next publish; everything goes with a withdrawal.
    a.Publish({{"Room-aaaaaa-3", "Park1", {}, {}, 0, 1, 8}}, 1);
    EXPECT_TRUE(b.OpenRooms("Ramp1").empty());
    EXPECT_EQ(b.OpenRooms("Park1").size(), 1u);
    a.Withdraw();
    EXPECT_TRUE(b.OpenRooms("Park1").empty());
    EXPECT_EQ(b.Servers().size(), 1u);

    // A server that stops publishing is gone within the expiry.
    b.Publish({{"Room-bbbbbb-1", "Ramp1", {}, {}, 0, 2, 8}}, 2);
    const int ttl = std::stoi(redis->Command({"PTTL", directory_keys::Room("Room-bbbbbb-1")}));
    EXPECT_GT(ttl, 0);
    EXPECT_LE(ttl, int(Settings().expiryMs));
    EXPECT_TRUE(PumpUntil([&] { return a.OpenRooms("Ramp1").empty() && a.Servers().empty(); }));
}

TEST_F(SharedDirectory, BrokenEntriesAreSkippedWithAReason) {
    SharedRoomDirectory reader(Settings(), "reader", "127.0.0.1", 4000);
    const std::string lobby = directory_keys::Lobby("Ramp1");
    struct Entry {
        const char* room;
        std::vector<std::string> fields; // empty: the key holds a plain string
    };
    const std::vector<std::string> good = {"lobby", "Ramp1", "server", "cccccc", "host", "127.0.0.3", "port", "4003",
                                           "players", "2", "capacity", "8"};
    auto with = [&](const char* field, const char* value) {
        std::vector<std::string> f = good;
        for (size_t i = 0; i + 1 < f.size(); i += 2)
            if (f[i] == field) f[i + 1] = value;
        return f;
    };
    const std::vector<Entry> entries = {
        {"Good", good},
        {"NotAHash", {}},
        {"PortTooBig", with("port", "99999")},
        {"PortZero", with("port", "0")},
        {"PortWords", with("port", "4003; DEL everything")},
        {"HostWithSpaces", with("host", "evil host")},
        {"HostTooLong", with("host", std::string(200, 'h').c_str())},
        {"NegativePlayers", with("players", "-1")},
        {"OverFull", with("players", "9")},
        {"NoCapacity", with("capacity", "0")},
        {"HugeCapacity", with("capacity", "1000")},
        {"OtherLobby", with("lobby", "Park1")},
        {"NoServer", with("server", "")},
        {"MissingFields", {"lobby", "Ramp1"}},
    };
    for (const Entry& e : entries) {
        const std::string key = directory_keys::Room(e.room);
        if (e.fields.empty()) {
            redis->Command({"SET", key, "\x01\xFFjunk"});
        } else {
            std::vector<std::string> hset = {"HSET", key};
            hset.insert(hset.end(), e.fields.begin(), e.fields.end());
            redis->Command(hset);
        }
        redis->Command({"ZADD", lobby, "2", e.room});
    }
    redis->Command({"ZADD", lobby, "2", std::string(100, 'n')}); // a name longer than any room's
    redis->Command({"SET", directory_keys::Server("broken"), "x"});
    redis->Command({"SADD", directory_keys::kServers, "broken"});

    const uint64_t from = engine::Log::NextSequence();
    std::vector<ListedRoom> rooms = reader.OpenRooms("Ramp1");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Good");
    EXPECT_TRUE(reader.Servers().empty());
    EXPECT_TRUE(engine::Log::ContainsSince("ignored entry 'rampcity:room:PortTooBig': bad port '99999'", from));
    EXPECT_TRUE(engine::Log::ContainsSince("ignored entry 'rampcity:room:NotAHash'", from));
    // Nor is a lobby that is not a ranking of rooms.
    redis->Command({"SET", directory_keys::Lobby("Park1"), "x"});
    EXPECT_TRUE(reader.OpenRooms("Park1").empty());
    EXPECT_TRUE(engine::Log::ContainsSince("ignored entry 'rampcity:lobby:Park1'", from));

    // A server reading the same directory, with only broken entries left in it, skips them as
    // well: nothing to join, so its player makes a room there and plays.
    redis->Command({"DEL", directory_keys::Room("Good")});
    RoomServerConfig config = Config();
    config.directory = redis->Url();
    StartServer(config);
    Peer& a = InLobby("A", "Ramp1");
    a.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return !a.heard.joinRandomFailures.empty(); }));
    a.client.CreateRoom();
    ASSERT_TRUE(PumpUntil([&] { return a.client.InRoom(); }));
    EXPECT_EQ(a.client.Server().port, server->Port());
}

TEST_F(SharedDirectory, AServerWhoseDirectoryIsDownStillServesItsOwnRooms) {
    RoomServerConfig config = Config();
    config.directory = "redis://127.0.0.1:" + std::to_string(FreeTcpPort());
    StartServer(config);
    Peer& a = InRoom("A", "Ramp1", true);
    Peer& b = InRoom("B", "Ramp1", false);
    EXPECT_EQ(a.client.Room(), b.client.Room());
}

// Asked for a room it does not hold, a server sends the player to the one that does, and a full
// one's players to the fullest room with space.
TEST_F(SharedDirectory, AServerSendsPlayersOnToTheServerThatHoldsTheRoom) {
    RoomServerConfig config = Config();
    config.directory = redis->Url();
    StartServer(config);
    SharedRoomDirectory other(Settings(), "other1", "127.0.0.9", 4009);
    other.Publish({{"Room-other1-1", "Ramp1", {}, {}, 0, 2, 4}, {"Room-other1-2", "Ramp1", {}, {}, 0, 3, 4}}, 5);

    RawPeer raw;
    ASSERT_TRUE(raw.Connect(server->Port()));
    ASSERT_TRUE(PumpUntil([&] {
        raw.Poll();
        return raw.connected;
    }));
    raw.Send(ClientMessage{HelloMsg{kProtocolVersion, TestCatalog().Fingerprint(), "Asker"}});
    raw.Send(ClientMessage{JoinLobbyMsg{"Ramp1"}});
    raw.Send(ClientMessage{JoinNamedRoomMsg{"Room-other1-1"}});
    raw.Send(ClientMessage{JoinRandomRoomMsg{}});
    const auto redirects = [&] {
        std::vector<RedirectMsg> seen;
        for (const ServerMessage& m : raw.received)
            if (auto* r = std::get_if<RedirectMsg>(&m)) seen.push_back(*r);
        return seen;
    };
    ASSERT_TRUE(PumpUntil([&] {
        raw.Poll();
        return redirects().size() == 2;
    }));
    EXPECT_EQ(redirects()[0], (RedirectMsg{"127.0.0.9", 4009, "Room-other1-1"}));
    EXPECT_EQ(redirects()[1], (RedirectMsg{"127.0.0.9", 4009, "Room-other1-2"})) << "the fullest with space";
}

// A directory entry that names a server nobody answers on (stale, or written by mistake): the
// client sent there comes back, no longer takes the directory's word, and plays where it started.
TEST_F(SharedDirectory, AClientSentToAServerThatDoesNotAnswerPlaysOnItsOwnServer) {
    RoomServerConfig config = Config();
    config.directory = redis->Url();
    StartServer(config);
    const std::string ghost = directory_keys::Room("Room-ghost-1");
    redis->Command({"HSET", ghost, "lobby", "Ramp1", "server", "ghost", "host", "127.0.0.1", "port",
                    std::to_string(FreeUdpPort()), "players", "5", "capacity", "8"});
    redis->Command({"ZADD", directory_keys::Lobby("Ramp1"), "5", "Room-ghost-1"});
    redis->Command({"HSET", directory_keys::Server("ghost"), "server", "ghost", "host", "127.0.0.1", "port", "9",
                    "players", "0"});
    redis->Command({"SADD", directory_keys::kServers, "ghost"});

    Peer& p = InLobby("Lost", "Ramp1");
    p.client.SetTimeoutMs(1000);
    p.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return !p.heard.joinRandomFailures.empty(); }));
    p.client.CreateRoom(); // as the game does; not sent to the ghost server either
    ASSERT_TRUE(PumpUntil([&] { return p.client.InRoom(); }));
    EXPECT_EQ(p.client.Server().port, server->Port());
    EXPECT_TRUE(p.heard.disconnects.empty());
}

// Three room-server programs behind the directory, and games that join through any of them.
class ThreeServers : public SharedDirectory {
protected:
    static constexpr int kExpiryMs = 1000;
    void SetUp() override {
        SharedDirectory::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::filesystem::path program = BuiltProgram("app/room-server/room-server");
        if (!std::filesystem::exists(program)) GTEST_SKIP() << "room-server is not built";
        for (int i = 0; i < 3; ++i) {
            const uint16_t port = FreeUdpPort();
            ports.push_back(port);
            servers.push_back(std::make_unique<ChildProcess>(
                program, std::vector<std::string>{"--port", std::to_string(port), "--directory", redis->Url(),
                                                  "--directory-heartbeat-ms", "200", "--directory-expiry-ms",
                                                  std::to_string(kExpiryMs), "--peer-timeout-ms", "3000",
                                                  "--max-players-per-room", "8", "--rejoin-grace-ms", "10000"}));
            ASSERT_TRUE(servers.back()->WaitForText("listening on", std::chrono::seconds(20))) << servers.back()->Log();
        }
    }
    void TearDown() override {
        NetFixture::TearDown();
        for (auto& s : servers) s->Drain();
    }
    void DrainServers() {
        for (auto& s : servers) s->Drain();
    }

    // A game as the network manager plays it: any room of the lobby, else a new one; back in
    // another room after a drop, it shares its car again.
    struct Game : Recorder {
        NetClient client{GameRpcCatalog()};
        void OnJoinRandomFailed(const std::string& why) override {
            Recorder::OnJoinRandomFailed(why);
            client.CreateRoom();
        }
        void OnReconnected(const std::string& room, bool same) override {
            Recorder::OnReconnected(room, same);
            if (!same) client.Spawn("Golf-1", {}, {}, 0, 0, {1});
        }
    };
    Game& JoinAGame(int i, uint16_t entryPort) {
        games.push_back(std::make_unique<Game>());
        Game& g = *games.back();
        g.client.SetListener(&g);
        g.client.SetPlayerName("Player" + std::to_string(i));
        // Short, for a dead server to be noticed soon; long enough for a busy machine's stalls.
        g.client.SetTimeoutMs(3000);
        g.client.SetReconnect(60000); // the servers tell it of the others
        EXPECT_TRUE(g.client.Connect("127.0.0.1", entryPort));
        EXPECT_TRUE(Pump([&] { return g.client.IsConnected(); }));
        g.client.JoinLobby("FreeRide");
        EXPECT_TRUE(Pump([&] { return g.client.InLobby(); }));
        g.client.JoinRandomRoom();
        EXPECT_TRUE(Pump([&] { return g.client.InRoom(); })) << "game " << i << " found no room";
        return g;
    }
    bool Pump(const std::function<bool()>& done, int maxMs = 60000) {
        return PumpUntil(
            [&] {
                for (auto& g : games) g->client.Poll();
                DrainServers();
                return done();
            },
            maxMs);
    }
    std::map<std::string, std::vector<Game*>> ByRoom() {
        std::map<std::string, std::vector<Game*>> rooms;
        for (auto& g : games)
            if (g->client.InRoom()) rooms[g->client.Room()].push_back(g.get());
        return rooms;
    }

    std::vector<uint16_t> ports;
    std::vector<std::unique_ptr<ChildProcess>> servers;
    std::vector<std::unique_ptr<Game>> games;
};

TEST_F(ThreeServers, TwentyFourGamesFillRoomsAcrossServersAndMoveOnWhenOneDies) {
    // Every game asks whichever server it was given; the directory gathers them in full rooms,
    // a new room on the server with the fewest players.
    for (int i = 0; i < 24; ++i) {
        JoinAGame(i, ports[size_t(i) % 3]);
        if (HasFailure()) return;
    }
    std::map<std::string, std::vector<Game*>> rooms = ByRoom();
    ASSERT_EQ(rooms.size(), 3u);
    std::set<uint16_t> hosts;
    for (auto& [name, members] : rooms) {
        EXPECT_EQ(members.size(), 8u) << name;
        for (Game* g : members) EXPECT_EQ(g->client.Server().port, members[0]->client.Server().port) << name;
        hosts.insert(members[0]->client.Server().port);
    }
    EXPECT_EQ(hosts.size(), 3u) << "each server holds one of the rooms";

    // Players in one room see each other's cars.
    for (size_t i = 0; i < games.size(); ++i)
        games[i]->client.Spawn("Golf-1", {float(i), 0, 0}, {}, 0, 0, {uint8_t(i)});
    ASSERT_TRUE(Pump([&] {
        for (auto& g : games)
            if (g->client.Views().size() != 8) return false;
        return true;
    }));
    for (auto& [name, members] : rooms) {
        std::set<uint32_t> owners;
        for (const auto& [id, view] : members[0]->client.Views()) owners.insert(view.owner.id);
        std::set<uint32_t> ids;
        for (Game* g : members) ids.insert(g->client.PlayerId());
        EXPECT_EQ(owners, ids) << name;
    }

    // One server dies without a word: its room leaves the directory within the expiry, and its
    // players find rooms on the others.
    const std::string doomedRoom = rooms.begin()->first;
    const uint16_t doomedPort = rooms.begin()->second[0]->client.Server().port;
    const size_t doomed = size_t(std::find(ports.begin(), ports.end(), doomedPort) - ports.begin());
    const std::string key = directory_keys::Room(doomedRoom);
    ASSERT_EQ(redis->Command({"EXISTS", key}), "1");
    servers[doomed]->Signal(SIGKILL);
    EXPECT_LE(std::stoi(redis->Command({"PTTL", key})), kExpiryMs);
    EXPECT_TRUE(Pump([&] { return redis->Command({"EXISTS", key}) == "0"; }));

    std::vector<Game*> movers = rooms.begin()->second;
    ASSERT_TRUE(Pump([&] {
        for (Game* g : movers)
            if (g->reconnected.empty() || !g->client.InRoom()) return false;
        return true;
    })) << "the dead server's players did not all find rooms";
    for (Game* g : movers) {
        EXPECT_EQ(g->reconnected[0].second, false);
        EXPECT_NE(g->client.Server().port, doomedPort);
        EXPECT_NE(g->client.Room(), doomedRoom);
        EXPECT_TRUE(g->disconnects.empty());
    }
    // Those on the servers that live on stay in their rooms (a stall of the machine long enough
    // to drop one only brings it back to the same room).
    for (auto& [name, members] : rooms) {
        if (name == doomedRoom) continue;
        for (Game* g : members) {
            EXPECT_EQ(g->client.Room(), name);
            for (const auto& [room, same] : g->reconnected) EXPECT_TRUE(same) << room;
        }
    }
    // And the movers see each other again, in whatever rooms they ended up.
    EXPECT_TRUE(Pump([&] {
        for (auto& [name, members] : ByRoom())
            for (Game* g : members)
                if (g->client.Views().size() != members.size()) return false;
        return true;
    }));
}

} // namespace
