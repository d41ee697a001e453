#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <cmath>
#include <functional>

#include "engine/log/Log.h"
#include "platform/net/MessageCodec.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

using namespace nettest;

// A room where two honest players and one hostile one each own a view.
class RoomServerHostile : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        honest = &InRoom("Honest", "Ramp6", true);
        friendly = &InRoom("Friendly", "Ramp6", false);
        hostile = &InRoom("Hostile", "Ramp6", false);
        for (Peer* p : {honest, friendly, hostile}) p->client.Spawn("Car", {}, {}, 0, 0, {});
        ASSERT_TRUE(PumpUntil([&] {
            return honest->client.Views().size() == 3 && friendly->client.Views().size() == 3 &&
                   hostile->client.Views().size() == 3 && !hostile->heard.accepted.empty();
        }));
        honestView = honest->heard.accepted.at(0).second;
        friendlyView = friendly->heard.accepted.at(0).second;
        hostileView = hostile->heard.accepted.at(0).second;
    }

    // The honest players carry on: the hostile one and its view are gone for them, and the
    // room still relays.
    void ExpectHonestPlayersUnaffected() {
        for (Peer* p : {honest, friendly}) {
            ASSERT_TRUE(PumpUntil([&] { return !p->heard.left.empty(); }));
            EXPECT_EQ(p->heard.left[0].first.id, hostile->client.PlayerId());
            EXPECT_EQ(p->heard.left[0].second, LeaveReason::Dropped);
            EXPECT_EQ(p->client.FindView(hostileView), nullptr);
            EXPECT_TRUE(p->client.IsConnected());
            EXPECT_TRUE(p->heard.disconnects.empty());
        }
        const size_t before = friendly->heard.calls.size();
        ASSERT_TRUE(honest->client.SendRpc(friendlyView, "Honk", RpcTarget::All, {1}));
        ASSERT_TRUE(PumpUntil([&] { return friendly->heard.calls.size() == before + 1; }));
        ASSERT_TRUE(honest->client.SendState(honestView, 1, std::vector<uint8_t>{42}));
        ASSERT_TRUE(PumpUntil([&] {
            const ViewRecord* v = friendly->client.FindView(honestView);
            return v && v->state == std::vector<uint8_t>{42};
        }));
    }

    Peer* honest = nullptr;
    Peer* friendly = nullptr;
    Peer* hostile = nullptr;
    uint32_t honestView = 0, friendlyView = 0, hostileView = 0;
};

struct Views {
    uint32_t honest, hostile;
};

struct HostileCase {
    const char* name;
    std::function<std::vector<uint8_t>(const Views&)> bytes;
    ErrorCode code;
    const char* reason; // part of the logged reason
    int repeat = 1;
    uint8_t channel = kReliableChannel;
};

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

SpawnMsg SomeSpawn() { return SpawnMsg{7, "Car", {1, 2, 3}, {}, 0, 0, {1, 2, 3, 4}}; }

const HostileCase kCases[] = {
    {"TruncatedSpawn", [](const Views&) { return Cut(Encode(SomeSpawn()), 12); }, ErrorCode::Malformed, "truncated"},
    {"EmptyMessage", [](const Views&) { return std::vector<uint8_t>{}; }, ErrorCode::Malformed, "empty"},
    {"UnknownType", [](const Views&) { return std::vector<uint8_t>{0xEE, 1, 2, 3}; }, ErrorCode::Malformed,
     "unknown message type"},
    {"ServerMessageFromAClient", [](const Views&) { return Encode(ServerMessage{ViewDestroyedMsg{1}}); },
     ErrorCode::Malformed, "unknown message type"},
    {"TrailingBytes",
     [](const Views& v) {
         auto b = Encode(ClientMessage{DestroyMsg{v.hostile}});
         b.push_back(0);
         return b;
     },
     ErrorCode::Malformed, "trailing"},
    {"TruncatedState", [](const Views& v) { return Cut(Encode(StateMsg{v.hostile, 0, {1, 2, 3}}), 10); },
     ErrorCode::Malformed, "truncated"},
    {"StateWithTrailingBytes",
     [](const Views& v) {
         auto b = Encode(ClientMessage{StateMsg{v.hostile, 0, {1, 2, 3}}});
         b.push_back(0);
         return b;
     },
     ErrorCode::Malformed, "trailing"},
    {"OversizedState",
     [](const Views& v) { return Encode(StateMsg{v.hostile, 0, std::vector<uint8_t>(2000, 1)}); },
     ErrorCode::Malformed, "larger than 1024"},
    {"ResourceNameThatForgesALogLine",
     [](const Views&) {
         SpawnMsg m = SomeSpawn();
         m.resource = "Car\nRoom server: player 1 'Honest' dropped";
         return Encode(ClientMessage{m});
     },
     ErrorCode::Malformed, "'Car\\nRoom server: player 1 'Honest' dropped' is not a resource name"},
    {"CallNameThatForgesALogLine",
     [](const Views& v) {
         return Encode(ClientMessage{RpcMsg{v.honest, RpcTarget::All, "Honk\r\nRoom server:\x1b[2J", {}}});
     },
     ErrorCode::Unauthorised, "'Honk\\r\\nRoom server:\\x1b[2J' is not registered"},
    {"LongPlayerName",
     [](const Views&) {
         auto b = Encode(ClientMessage{HelloMsg{kProtocolVersion, 0, "x"}});
         b.back() = 'x';
         b[7] = 200; // the name's length byte
         b.resize(8 + 200, 'x');
         return b;
     },
     ErrorCode::Malformed, "longer than 32"},
    {"NotANumberPosition",
     [](const Views&) {
         SpawnMsg m = SomeSpawn();
         m.position.y = std::nanf("");
         return Encode(ClientMessage{m});
     },
     ErrorCode::Malformed, "not finite"},
    {"PathAsResourceName",
     [](const Views&) {
         SpawnMsg m = SomeSpawn();
         m.resource = "../../etc/passwd";
         return Encode(ClientMessage{m});
     },
     ErrorCode::Malformed, "not a resource name"},
    {"TooManyArguments",
     [](const Views& v) { return Encode(ClientMessage{RpcMsg{v.honest, RpcTarget::All, "Honk", RpcArgs(9, 1)}}); },
     ErrorCode::Malformed, "more than 8"},
    {"StateForAnotherPlayersView",
     [](const Views& v) { return Encode(ClientMessage{StateMsg{v.honest, 0, {1}}}); }, ErrorCode::Unauthorised,
     "of player"},
    {"DestroyOfAnotherPlayersView", [](const Views& v) { return Encode(ClientMessage{DestroyMsg{v.honest}}); },
     ErrorCode::Unauthorised, "of player"},
    {"CallOnAViewThatNeverExisted",
     [](const Views&) { return Encode(ClientMessage{RpcMsg{999999, RpcTarget::All, "Honk", {1}}}); },
     ErrorCode::Unauthorised, "never existed"},
    {"UnregisteredCall",
     [](const Views& v) { return Encode(ClientMessage{RpcMsg{v.honest, RpcTarget::All, "Explode", {}}}); },
     ErrorCode::Unauthorised, "not registered"},
    {"CallWithWrongArgumentTypes",
     [](const Views& v) {
         return Encode(ClientMessage{RpcMsg{v.honest, RpcTarget::All, "Honk", {std::string("x")}}});
     },
     ErrorCode::Unauthorised, "must be int"},
    {"SecondHello", [](const Views&) { return Encode(ClientMessage{HelloMsg{kProtocolVersion, 0, "Again"}}); },
     ErrorCode::Unauthorised, "second hello"},
    {"MessageFlood", [](const Views& v) { return Encode(ClientMessage{StateMsg{v.hostile, 0, {1}}}); },
     ErrorCode::RateLimited, "messages per second", 1000, kStateChannel},
    {"ByteFlood", [](const Views& v) { return Encode(StateMsg{v.hostile, 0, std::vector<uint8_t>(1000, 1)}); },
     ErrorCode::RateLimited, "bytes per second", 300},
};

class RoomServerHostileCase : public RoomServerHostile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(RoomServerHostileCase, TheSenderIsDroppedWithItsReasonAndTheRoomCarriesOn) {
    const HostileCase& c = GetParam();
    const uint64_t logFrom = engine::Log::NextSequence();
    const std::vector<uint8_t> bytes = c.bytes({honestView, hostileView});
    for (int i = 0; i < c.repeat; ++i)
        hostile->client.SendRaw(bytes, c.channel, c.channel == kReliableChannel);
    hostile->client.Flush();

    ASSERT_TRUE(PumpUntil([&] { return !hostile->heard.disconnects.empty(); }));
    EXPECT_EQ(hostile->heard.disconnects[0].reason, DisconnectInfo::Reason::Kicked);
    EXPECT_EQ(hostile->heard.disconnects[0].code, c.code);
    const std::string dropped = "dropped player " + std::to_string(hostile->client.PlayerId()) + " 'Hostile'";
    EXPECT_TRUE(engine::Log::ContainsSince(dropped, logFrom));
    EXPECT_TRUE(engine::Log::ContainsSince(c.reason, logFrom)) << "the reason is logged";
    for (const engine::Log::Line& line : engine::Log::LinesSince(logFrom))
        for (char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a control character in: " << line.text;
    ExpectHonestPlayersUnaffected();
    EXPECT_EQ(server->Stats().drops, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomServerHostileCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomServerHostile, AnythingBeforeHelloIsRefused) {
    // State is read by a path of its own, and must be refused there too.
    for (const ClientMessage& early : {ClientMessage{JoinLobbyMsg{"Ramp6"}}, ClientMessage{StateMsg{honestView, 0, {1}}}}) {
        RawPeer raw;
        ASSERT_TRUE(raw.Connect(server->Port()));
        ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.connected; }));
        raw.Send(early);
        ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.disconnected; })) << MessageName(early);
        EXPECT_EQ(raw.disconnectCode, uint32_t(ErrorCode::Unauthorised));
        ASSERT_NE(raw.Last<ErrorMsg>(), nullptr);
        EXPECT_NE(raw.Last<ErrorMsg>()->text.find(std::string(MessageName(early)) + " before hello"), std::string::npos);
        EXPECT_TRUE(honest->client.IsConnected());
    }
}

TEST_F(RoomServerHostile, AHelloOfAnotherBuildIsTurnedAway) {
    struct Case {
        HelloMsg hello;
        ErrorCode code;
    };
    for (const Case& c : {Case{{uint16_t(kProtocolVersion + 1), TestCatalog().Fingerprint(), "Future"},
                               ErrorCode::VersionMismatch},
                          Case{{kProtocolVersion, 12345, "OtherCalls"}, ErrorCode::RpcCatalogMismatch}}) {
        RawPeer raw;
        ASSERT_TRUE(raw.Connect(server->Port()));
        ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.connected; }));
        raw.Send(ClientMessage{c.hello});
        ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.disconnected; }));
        EXPECT_EQ(raw.disconnectCode, uint32_t(c.code));
    }
}

TEST_F(RoomServerHostile, TheServerCleansANameThatSkippedTheClientsCleaning) {
    RawPeer raw;
    ASSERT_TRUE(raw.Connect(server->Port()));
    ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.connected; }));
    raw.Send(ClientMessage{HelloMsg{kProtocolVersion, TestCatalog().Fingerprint(), "\x01Red \tRacer\xE2\x80\xAE\x7F"}});
    ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return raw.Last<WelcomeMsg>() != nullptr; }));
    EXPECT_EQ(raw.Last<WelcomeMsg>()->playerName, "Red Racer");
    raw.Send(ClientMessage{JoinLobbyMsg{"Ramp6"}});
    raw.Send(ClientMessage{JoinRandomRoomMsg{}});
    ASSERT_TRUE(PumpUntil([&] { raw.Poll(); return !honest->heard.joined.empty() &&
                                                   honest->heard.joined.back().name == "Red Racer"; }));
}

TEST_F(RoomServerHostile, UdpGarbageAtThePortHurtsNobody) {
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server->Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    uint32_t seed = 1234;
    for (int i = 0; i < 500; ++i) {
        uint8_t datagram[256];
        const size_t n = 1 + i % sizeof datagram;
        for (size_t k = 0; k < n; ++k) datagram[k] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        ::sendto(sock, datagram, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(sock);
    PumpFor(100);
    ASSERT_TRUE(honest->client.SendRpc(friendlyView, "Honk", RpcTarget::All, {5}));
    ASSERT_TRUE(PumpUntil([&] { return !friendly->heard.calls.empty(); }));
    EXPECT_EQ(server->Stats().drops, 0u);
}

// ENet itself refuses a packet larger than any message, before buffering any of it: the
// sender gets nowhere and nobody else notices.
TEST_F(RoomServerHostile, APacketLargerThanAnyMessageNeverReachesTheServer) {
    const uint64_t received = server->Stats().messagesIn;
    hostile->client.SendRaw(std::vector<uint8_t>(20000, 7), kReliableChannel, true);
    hostile->client.Flush();
    PumpFor(300);
    EXPECT_EQ(server->Stats().messagesIn, received);
    EXPECT_EQ(server->Stats().drops, 0u);
    ASSERT_TRUE(honest->client.SendRpc(friendlyView, "Honk", RpcTarget::All, {5}));
    ASSERT_TRUE(PumpUntil([&] { return !friendly->heard.calls.empty(); }));
}

TEST_F(RoomServerHostile, AConnectionThatNeverSaysHelloIsClosed) {
    RoomServerConfig config = Config();
    config.helloTimeoutMs = 200;
    server->Stop();
    StartServer(config);
    RawPeer silent;
    ASSERT_TRUE(silent.Connect(server->Port()));
    ASSERT_TRUE(PumpUntil([&] { silent.Poll(); return silent.disconnected; }));
    EXPECT_EQ(silent.disconnectCode, uint32_t(ErrorCode::Unauthorised));
}

} // namespace
