/*
 * Pins down the wire format and the small guards around it: the codec, the text cleaners, the call
 * catalog and the two limiters. The codec tests encode a message, sometimes damage or cut the
 * bytes, and check that the decoder returns an equal message or refuses it. Two shared lists of
 * sample messages feed the round-trip, truncation and direction tests, so a new message type
 * belongs in its list to be covered by all three. The limiters take the time as an argument, which
 * lets their tests move the clock without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/LogBudget.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/RateLimiter.h"
#include "platform/net/RpcCatalog.h"
#include "platform/net/TextRules.h"

namespace {

using namespace platform::net;

// The values sit where encodings tend to go wrong: names outside ASCII, numbers with the top bit
// set, a state of exactly kMaxStateBytes, and a call with an int, a float, a bool, a string and
// raw bytes. Messages with flags appear both with the flags left at their defaults and with them
// set.
std::vector<ClientMessage> EveryClientMessage() {
    return {
        HelloMsg{kProtocolVersion, 0xDEADBEEF, "Ayşe"},
        JoinLobbyMsg{"Ramp6"},
        JoinRandomRoomMsg{},
        CreateRoomMsg{6},
        LeaveRoomMsg{},
        SpawnMsg{9, "Golf-1", {1.5f, -2, 300}, engine::Quat::Euler(10, 20, 30), 4, 123456, {1, 2, 3}},
        StateMsg{77, 0xFFFFFFFF, std::vector<uint8_t>(kMaxStateBytes, 0xAB)},
        RpcMsg{5, RpcTarget::Others, "Tag", {-7, 0.25f, true, std::string("é"), RpcBytes{{0, 1, 255}}}},
        DestroyMsg{12},
        InterestMsg{{0, 3, 255}},
        CreateRoomMsg{4, true},
        JoinRandomRoomMsg{true, true},
        JoinNamedRoomMsg{"Room-abc-2"},
        RejoinMsg{"Room-abc-2", 17, 0xFEDCBA9876543210ull},
    };
}

// The second RedirectMsg has an empty last string, which must come back empty and not count as a
// missing field.
std::vector<ServerMessage> EveryServerMessage() {
    return {
        WelcomeMsg{3, "Bora", 0x0123456789ABCDEFull},
        JoinedLobbyMsg{"FreeRide"},
        JoinedRoomMsg{"Room-abc-1", 8, {{1, "A"}, {2, "B"}}},
        LeftRoomMsg{},
        PlayerJoinedMsg{{4, "C"}},
        PlayerLeftMsg{{4, "C"}, LeaveReason::TimedOut},
        SpawnAcceptedMsg{9, 1000},
        ViewSpawnedMsg{1000, {4, "C"}, "Golf-1", {0, 1, 0}, {}, 2, 55, {9, 9}},
        StateRelayMsg{1000, 66, {1}},
        RpcRelayMsg{1000, 4, "Honk", {3}},
        ViewDestroyedMsg{1000},
        ErrorMsg{ErrorCode::NoRoomAvailable, "no room"},
        ErrorMsg{ErrorCode::RejoinRefused, "gone"},
        RedirectMsg{"10.0.0.2", 47811, "Room-def-3"},
        RedirectMsg{"rooms.example", 47812, ""},
        RejoinedMsg{17, "Room-abc-2", 8, {{17, "A"}, {2, "B"}}},
        RoomCaughtUpMsg{},
        OtherServersMsg{{{"10.0.0.2", 47811}, {"rooms.example", 1}}},
    };
}

TEST(ProtocolCodec, EveryMessageSurvivesTheRoundTrip) {
    std::string error;
    for (const ClientMessage& m : EveryClientMessage()) {
        auto decoded = DecodeClientMessage(Encode(m), error);
        ASSERT_TRUE(decoded) << MessageName(m) << ": " << error;
        EXPECT_EQ(*decoded, m) << MessageName(m);
    }
    // Server messages are named by their variant index in failures, which is their place in the
    // variant and not the type byte on the wire.
    for (const ServerMessage& m : EveryServerMessage()) {
        auto decoded = DecodeServerMessage(Encode(m), error);
        ASSERT_TRUE(decoded) << m.index() << ": " << error;
        EXPECT_EQ(*decoded, m) << m.index();
    }
}

// The leading 9 is the type byte, followed by the id with its low byte first. Renumbering the
// message types breaks this test as surely as a change of byte order, and would also break peers
// built with the old numbers.
TEST(ProtocolCodec, FieldsAreLittleEndianOnTheWire) {
    const std::vector<uint8_t> bytes = Encode(ClientMessage{DestroyMsg{0x01020304}});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 0x04, 0x03, 0x02, 0x01}));
}

TEST(ProtocolCodec, EveryTruncationFailsCleanly) {
    std::string error;
    for (const ClientMessage& m : EveryClientMessage()) {
        const std::vector<uint8_t> full = Encode(m);
        // Starts at 0, so empty input is covered, and stops one byte short of the whole message. A
        // five-byte DestroyMsg is tried at lengths 0 to 4. It follows that no field at the end may
        // be optional on the wire: the message without it would be a prefix that decodes.
        for (size_t n = 0; n < full.size(); ++n) {
            EXPECT_FALSE(DecodeClientMessage({full.data(), n}, error)) << MessageName(m) << " cut to " << n;
            EXPECT_FALSE(error.empty());
        }
    }
    for (const ServerMessage& m : EveryServerMessage()) {
        const std::vector<uint8_t> full = Encode(m);
        for (size_t n = 0; n < full.size(); ++n)
            EXPECT_FALSE(DecodeServerMessage({full.data(), n}, error)) << m.index() << " cut to " << n;
    }
}

// Some messages have the same shape in both directions: DestroyMsg and ViewDestroyedMsg each carry
// just one id. Only the type byte can tell them apart, so the two directions must not share type
// values.
TEST(ProtocolCodec, DirectionsCannotBeConfused) {
    std::string error;
    for (const ClientMessage& m : EveryClientMessage()) EXPECT_FALSE(DecodeServerMessage(Encode(m), error));
    for (const ServerMessage& m : EveryServerMessage()) EXPECT_FALSE(DecodeClientMessage(Encode(m), error));
}

// Each cap is accepted exactly at its limit and refused one past it.
TEST(ProtocolCodec, CapsHoldAtTheirLimits) {
    // `make` builds a message whose capped part has size n, so one loop can try n = limit and n =
    // limit + 1.
    struct Case {
        const char* what;
        std::function<ClientMessage(size_t)> make;
        size_t limit;
    };
    // Encode has to write the oversized messages too, since the refusal is expected from the
    // decoder. In "call payload" the string is n - 4 bytes and the int beside it makes up the
    // other four, so the cap is tested on the sum of the arguments. "room size" passes through a
    // uint8_t, so the limit must stay below 255 or limit + 1 would wrap to 0.
    const Case cases[] = {
        {"player name", [](size_t n) { return HelloMsg{1, 0, std::string(n, 'a')}; }, kMaxPlayerNameBytes},
        {"lobby name", [](size_t n) { return JoinLobbyMsg{std::string(n, 'l')}; }, kMaxLobbyNameBytes},
        {"resource", [](size_t n) { return SpawnMsg{1, std::string(n, 'r'), {}, {}, 0, 0, {}}; },
         kMaxResourceNameBytes},
        {"spawn state", [](size_t n) { return SpawnMsg{1, "Car", {}, {}, 0, 0, std::vector<uint8_t>(n)}; },
         kMaxStateBytes},
        {"state", [](size_t n) { return StateMsg{1, 0, std::vector<uint8_t>(n)}; }, kMaxStateBytes},
        {"call name", [](size_t n) { return RpcMsg{1, RpcTarget::All, std::string(n, 'c'), {}}; }, kMaxRpcNameBytes},
        {"call arguments", [](size_t n) { return RpcMsg{1, RpcTarget::All, "Chat", RpcArgs(n, 0)}; }, kMaxRpcArgs},
        {"call payload",
         [](size_t n) { return RpcMsg{1, RpcTarget::All, "Chat", {std::string(n - 4, 'x'), 1}}; },
         kMaxRpcPayloadBytes},
        {"interest groups", [](size_t n) { return InterestMsg{std::vector<uint8_t>(n, 1)}; }, kMaxInterestGroups},
        {"room size", [](size_t n) { return CreateRoomMsg{uint8_t(n)}; }, kMaxPlayersPerRoom},
    };
    std::string error;
    for (const Case& c : cases) {
        EXPECT_TRUE(DecodeClientMessage(Encode(c.make(c.limit)), error)) << c.what << ": " << error;
        EXPECT_FALSE(DecodeClientMessage(Encode(c.make(c.limit + 1)), error)) << c.what;
    }
}

TEST(ProtocolCodec, ValuesOutOfTheirRangeAreRefused) {
    // Overwrites bytes inside a valid encoding without changing its length, so the bad value is
    // the only reason to refuse. The offset plus the patch must fit in the message, because the
    // copy does not grow it.
    auto patched = [](ClientMessage m, size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = Encode(m);
        std::copy(bytes.begin(), bytes.end(), out.begin() + long(offset));
        return out;
    };
    // The little-endian bytes of 0x7FC00000, a quiet NaN.
    const uint8_t nanBits[] = {0, 0, 0xC0, 0x7F};
    // Offsets count from the type byte at 0. In a call the view id fills 1 to 4 and the target is
    // at 5; with "Honk" the argument's type is at 12 and its value at 13, and the two extra
    // letters of "Lights" move the value to 15. Offset 33 is the last float of the rotation;
    // zeroing it in an unrotated spawn leaves a quaternion of length zero. Any change to the
    // layout means working these offsets out again.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"call target", patched(RpcMsg{1, RpcTarget::All, "Honk", {1}}, 5, {2})},
        {"argument type", patched(RpcMsg{1, RpcTarget::All, "Honk", {1}}, 12, {9})},
        {"bool", patched(RpcMsg{1, RpcTarget::All, "Lights", {true}}, 15, {2})},
        {"float", patched(RpcMsg{1, RpcTarget::All, "Honk", {1.0f}}, 13, {nanBits, nanBits + 4})},
        {"rotation", patched(SpawnMsg{1, "Car", {}, {}, 0, 0, {}}, 33, {0, 0, 0, 0})},
        {"resource", Encode(ClientMessage{SpawnMsg{1, "a/b", {}, {}, 0, 0, {}}})},
        {"empty call name", Encode(ClientMessage{RpcMsg{1, RpcTarget::All, "", {}}})},
    };
    std::string error;
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeClientMessage(bytes, error)) << what;
}

// The server reads state in place and writes the relay itself; both must agree with the codec
// byte for byte, or players would see each other's cars differently from before.
TEST(ProtocolCodec, StateReadInPlaceAgreesWithTheCodec) {
    const std::vector<uint8_t> full = Encode(ClientMessage{StateMsg{77, 1234, {1, 2, 3, 4}}});
    std::vector<uint8_t> trailing = full;
    trailing.push_back(0);
    // Covers both ends of the state size, one byte too many, a stray byte at the end, two cuts, an
    // oversized message that starts like a state, another type and empty input. The empty state
    // follows a four-byte one, so bytes left in the reused writer would show up in its relay.
    const std::vector<std::vector<uint8_t>> cases = {
        full,
        Encode(ClientMessage{StateMsg{1, 0, {}}}),
        Encode(ClientMessage{StateMsg{2, 9, std::vector<uint8_t>(kMaxStateBytes, 0xAB)}}),
        Encode(ClientMessage{StateMsg{3, 9, std::vector<uint8_t>(kMaxStateBytes + 1, 0xAB)}}),
        trailing,
        {full.begin(), full.begin() + 10},
        {full.begin(), full.begin() + 1},
        std::vector<uint8_t>(kMaxMessageBytes + 1, full[0]),
        Encode(ClientMessage{DestroyMsg{77}}),
        {},
    };
    ByteWriter relay;
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string inPlaceError, codecError;
        const std::optional<StateFields> inPlace = DecodeStateMessage(cases[i], inPlaceError);
        const std::optional<ClientMessage> decoded = DecodeClientMessage(cases[i], codecError);
        const auto* state = decoded ? std::get_if<StateMsg>(&*decoded) : nullptr;
        // The two must accept and refuse the same input. DestroyMsg decodes well in the codec but
        // holds no StateMsg, so the in-place reader has to refuse it.
        ASSERT_EQ(inPlace.has_value(), state != nullptr) << "case " << i << ": " << inPlaceError << " / " << codecError;
        // Only the first byte decides here, so a cut or oversized state still counts as a state
        // message although decoding it fails.
        EXPECT_EQ(IsStateMessage(cases[i]), !cases[i].empty() && cases[i][0] == full[0]) << "case " << i;
        if (!state) continue;
        EXPECT_EQ(inPlace->viewId, state->viewId);
        EXPECT_EQ(inPlace->stateTime, state->stateTime);
        EXPECT_TRUE(std::ranges::equal(inPlace->state, state->state)) << "case " << i;
        // The writer is reused from one relay to the next, large and small.
        EncodeStateRelay(*inPlace, relay);
        EXPECT_EQ(relay.Data(), Encode(ServerMessage{StateRelayMsg{state->viewId, state->stateTime, state->state}}))
            << "case " << i;
    }
}

TEST(ProtocolReader, FailureIsStickyAndReadsNothingFurther) {
    const uint8_t bytes[] = {1, 2, 3};
    ByteReader r(bytes);
    // Four bytes are wanted and three are there. The next U8 could have read the 1 at the front,
    // so its 0 shows that the failure holds.
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0) << "a failed reader returns defaults";
    EXPECT_NE(r.Error().find("truncated"), std::string::npos);
}

TEST(NetTextRules, DisplayTextIsCleanedAndCutAtACharacterBoundary) {
    // The limit of 32 is in bytes: 31 letters and the two-byte "ş" make 33, so the whole character
    // goes. In the broken sequence only \xC3 is dropped, as "(" is a valid character by itself.
    // The literal before "Ali" is split because the A would otherwise be read as another hex digit
    // of \x07.
    const std::pair<std::string, std::string> cases[] = {
        {"Ali", "Ali"},
        {"  Ali \t  Veli \n", "Ali Veli"},
        {"\x1b\x07" "Ali\x7f", "Ali"},
        {"Al\xE2\x80\xAEi", "Ali"},           // right-to-left override
        {"Ali\xE2\x80\xA8[info] Veli", "Ali [info] Veli"}, // line separator
        {"A\xC3\x28li", "A(li"},               // a broken sequence is dropped, not the rest
        {"\xC0\xAF", ""},                      // overlong slash
        {"\xED\xA0\x80x", "x"},                // surrogate
        {"Çağrı", "Çağrı"},
        {std::string(40, 'x'), std::string(32, 'x')},
        {std::string(31, 'x') + "ş", std::string(31, 'x')}, // no half character at the cut
    };
    for (const auto& [raw, clean] : cases) EXPECT_EQ(SanitiseDisplayText(raw, 32), clean) << raw;
}

// A player's name keeps its blanks as typed: only what a one-line label cannot show goes.
TEST(NetTextRules, PlayerNamesKeepTheirBlanks) {
    // Unlike the default mode, a tab, newline or line separator vanishes here without leaving a
    // blank, and blanks at the ends or in a row stay. They count towards the limit as well: 40
    // become 32.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ali   Veli ", "  Ali   Veli "},
        {"RC\t 34\n", "RC 34"},
        {"Ali\xE2\x80\xA8Veli", "AliVeli"},   // line separator
        {"Al\xE2\x80\xAEi \x1b", "Ali "},     // right-to-left override, escape
        {std::string(40, ' '), std::string(32, ' ')},
    };
    for (const auto& [raw, clean] : cases) EXPECT_EQ(SanitiseDisplayText(raw, 32, Blanks::Keep), clean) << raw;
}

TEST(NetTextRules, NetworkTextInALogLineCannotStartALineOfItsOwn) {
    // The backslash is escaped too, so a typed backslash and n cannot be mistaken for a real
    // newline in the log. Valid text outside ASCII passes unchanged. The last case gives its
    // length because a plain C string would end at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"Ali", "Ali"},
        {"Çağrı 34 ABC", "Çağrı 34 ABC"},
        {"Ali\n[warning] Room server: forged", "Ali\\n[warning] Room server: forged"},
        {"a\r\tb\\n", "a\\r\\tb\\\\n"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"x\xC2\x85y", "x\\xc2\\x85y"},             // next line, a C1 control
        {"x\xE2\x80\xA8y", "x\\xe2\\x80\\xa8y"},    // line separator
        {"bad\xC3(", "bad\\xc3("},                  // not UTF-8
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const auto& [raw, logged] : cases) EXPECT_EQ(EscapeForLog(raw), logged) << raw;
}

TEST(NetRpcCatalog, CallsAreCheckedByNameAndArgumentTypes) {
    RpcCatalog c;
    ASSERT_TRUE(c.Add("Honk", {RpcArgType::Int}));
    EXPECT_FALSE(c.Add(std::string(kMaxRpcNameBytes + 1, 'x')));
    // An empty string means the call is accepted; anything else is the reason it is not. The
    // refusals below are a missing argument, a float for an int, and a name that only begins like
    // a known one.
    EXPECT_EQ(c.Check("Honk", {3}), "");
    EXPECT_NE(c.Check("Honk", {}), "");
    EXPECT_NE(c.Check("Honk", {3.0f}), "");
    EXPECT_NE(c.Check("Hon", {3}), "");

    RpcCatalog other;
    other.Add("Honk", {RpcArgType::Float});
    EXPECT_NE(c.Fingerprint(), other.Fingerprint()) << "a changed argument type must be noticed";
}

TEST(NetLogBudget, AFloodOfLinesBecomesACount) {
    // Two lines a second with a burst of three: at time 0 three of ten pass and seven are held
    // back. Half a second later 2 * 0.5 = 1 line has been earned, so the second Take at 0.5 fails.
    LogBudget budget(2, 3);
    int logged = 0;
    for (int i = 0; i < 10; ++i) logged += budget.Take(0.0) ? 1 : 0;
    EXPECT_EQ(logged, 3);
    EXPECT_EQ(budget.TakeHeldBack(), 7u);
    EXPECT_EQ(budget.TakeHeldBack(), 0u) << "counted once";
    EXPECT_TRUE(budget.Take(0.5)) << "the trickle goes on";
    EXPECT_FALSE(budget.Take(0.5));
}

TEST(NetRateLimiter, AllowsTheBurstThenTheSustainedRate) {
    // Ten a second, at most five saved up. After 0.1 s one unit is back. By 10.0 the 9.9 s since
    // would earn 99, but the burst caps it at 5, which a single Take of 5 uses up.
    RateLimiter limit(10, 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(limit.Take(1, 0.0));
    EXPECT_FALSE(limit.Take(1, 0.0));
    EXPECT_TRUE(limit.Take(1, 0.1));
    EXPECT_FALSE(limit.Take(1, 0.1));
    EXPECT_TRUE(limit.Take(5, 10.0)) << "refills up to the burst";
    EXPECT_FALSE(limit.Take(1, 10.0));
}

} // namespace
