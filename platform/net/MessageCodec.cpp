/*
 * Turns client and server messages into bytes and back: one type byte, then the body's fields in a
 * fixed order. Encoding picks a WriteBody overload by the type the variant holds. Decoding checks
 * the size, subtracts the direction's base from the type byte and lets ReadClient or ReadServer
 * fill the message through a ByteReader, whose verdict is taken at the end. The case numbers there
 * must equal the positions in the variants, and each reader must take fields in its writer's
 * order. State messages also have a path of their own that skips the variant.
 */
#include "platform/net/MessageCodec.h"

#include <type_traits>
#include <variant>

#include "engine/scene/ResourceLibrary.h"
#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"

namespace platform::net {
namespace {

// The type byte is the message's place in its variant plus a base per direction, so a client
// message can never be read as a server one. New messages go at the end of the variants.
constexpr uint8_t kClientBase = 1;
// The twelve client messages take bytes 1 to 12, so their variant can grow to 63 alternatives
// before it meets the server range.
constexpr uint8_t kServerBase = 64;

// Walks the variant's alternatives at compile time until T matches. StateMsg stands at position 6,
// so its type byte is 1 + 6 = 7. A type that is not in the variant does not compile.
template <class T, class Variant, size_t I = 0>
constexpr uint8_t IndexIn() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Variant>>) return uint8_t(I);
    else return IndexIn<T, Variant, I + 1>();
}
constexpr uint8_t kStateType = kClientBase + IndexIn<StateMsg, ClientMessage>();
constexpr uint8_t kStateRelayType = kServerBase + IndexIn<StateRelayMsg, ServerMessage>();

// Joins several lambdas into one callable, so that std::visit picks the one whose parameter fits
// the held type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>; // older clang cannot deduce it for an aggregate

void WritePlayer(ByteWriter& w, const PlayerInfo& p) {
    w.U32(p.id);
    w.ShortString(p.name);
}

PlayerInfo ReadPlayer(ByteReader& r) {
    PlayerInfo p;
    p.id = r.U32();
    p.name = r.ShortString(kMaxPlayerNameBytes);
    return p;
}

// Writes a one-byte count, then a type byte and a value for each argument. Nothing is refused
// here: the caller must keep to the limits that ReadArgs enforces, or the other side drops the
// call.
void WriteArgs(ByteWriter& w, const RpcArgs& args) {
    w.U8(uint8_t(args.size()));
    for (const RpcArg& arg : args) {
        w.U8(uint8_t(TypeOf(arg)));
        std::visit(Overloaded{
                       [&](int32_t v) { w.I32(v); },
                       [&](float v) { w.F32(v); },
                       [&](bool v) { w.Bool(v); },
                       [&](const std::string& v) {
                           w.Blob({reinterpret_cast<const uint8_t*>(v.data()), v.size()});
                       },
                       [&](const RpcBytes& v) { w.Blob(v.data); },
                   },
                   arg);
    }
}

// Reads the count, then type and value pairs until all are read or the reader fails. A failure
// gives an empty list, never a partly read one.
RpcArgs ReadArgs(ByteReader& r) {
    RpcArgs args;
    const size_t count = r.U8();
    if (count > kMaxRpcArgs) {
        r.Fail("remote call has " + std::to_string(count) + " arguments, more than " + std::to_string(kMaxRpcArgs));
        return {};
    }
    for (size_t i = 0; i < count && r.Ok(); ++i) {
        switch (static_cast<RpcArgType>(r.U8())) {
        case RpcArgType::Int: args.emplace_back(r.I32()); break;
        case RpcArgType::Float: args.emplace_back(r.F32()); break;
        case RpcArgType::Bool: args.emplace_back(r.Bool()); break;
        case RpcArgType::String: {
            auto view = r.BlobView(kMaxRpcPayloadBytes);
            args.emplace_back(std::string(reinterpret_cast<const char*>(view.data()), view.size()));
            break;
        }
        case RpcArgType::Bytes: {
            auto view = r.BlobView(kMaxRpcPayloadBytes);
            args.emplace_back(RpcBytes{{view.begin(), view.end()}});
            break;
        }
        default: r.Fail("unknown argument type"); break;
        }
    }
    // Each text or block was held to the payload limit by itself, so several together could still
    // exceed it; the sum is checked here.
    if (r.Ok() && RpcPayloadBytes(args) > kMaxRpcPayloadBytes)
        r.Fail("remote call arguments are larger than " + std::to_string(kMaxRpcPayloadBytes) + " bytes");
    return r.Ok() ? args : RpcArgs{};
}

std::string ReadResource(ByteReader& r) {
    std::string name = r.ShortString(kMaxResourceNameBytes);
    // A failed read gives an empty name, which is not judged, as the reader already holds the
    // reason.
    if (r.Ok() && !engine::IsSafeResourceName(name)) r.Fail("'" + name + "' is not a resource name");
    return name;
}

// What a spawn says of the new object, the same from the owner and from the server.
template <class Spawn>
void WriteSpawnBody(ByteWriter& w, const Spawn& m) {
    w.ShortString(m.resource);
    w.Vector(m.position);
    w.Rotation(m.rotation);
    w.U8(m.group);
    w.U32(m.stateTime);
    w.Blob(m.state);
}

// Takes the fields in WriteSpawnBody's order, for a message type with these member names. What
// stands before them, a token or a view id and owner, is read by the caller.
template <class Spawn>
void ReadSpawnBody(ByteReader& r, Spawn& m) {
    m.resource = ReadResource(r);
    m.position = r.Vector();
    m.rotation = r.Rotation();
    m.group = r.U8();
    m.stateTime = r.U32();
    m.state = r.Blob(kMaxStateBytes);
}

// A state says the same from its owner and from the server.
void WriteStateFields(ByteWriter& w, uint32_t viewId, uint32_t stateTime, std::span<const uint8_t> state) {
    w.U32(viewId);
    w.U32(stateTime);
    w.Blob(state);
}

// The state is a view into the reader's bytes, not a copy, so the result must not outlive the
// message buffer.
StateFields ReadStateFields(ByteReader& r) {
    StateFields f;
    f.viewId = r.U32();
    f.stateTime = r.U32();
    f.state = r.BlobView(kMaxStateBytes);
    return f;
}

// Copies the viewed state into a message of its own. The braces fill members by position, so State
// must declare view id, time and state in that order.
template <class State>
State StateFrom(ByteReader& r) {
    const StateFields f = ReadStateFields(r);
    return State{f.viewId, f.stateTime, {f.state.begin(), f.state.end()}};
}

std::string ReadRpcName(ByteReader& r) {
    std::string name = r.ShortString(kMaxRpcNameBytes);
    if (r.Ok() && name.empty()) r.Fail("remote call without a name");
    return name;
}

// Accepts 0 up to `last`, which must be the enum's highest value: an enumerator added after it is
// refused until the callers name the new one. On failure the out-of-range value is still returned,
// and DecodeWith then drops the message.
template <class E>
E ReadEnum(ByteReader& r, E last, const char* what) {
    const uint8_t v = r.U8();
    if (v > uint8_t(last)) r.Fail(std::string("unknown ") + what);
    return static_cast<E>(v);
}

// Client messages -----------------------------------------------------------------------------

void WriteBody(ByteWriter& w, const HelloMsg& m) {
    w.U16(m.version);
    w.U32(m.rpcFingerprint);
    w.ShortString(m.playerName);
}
void WriteBody(ByteWriter& w, const JoinLobbyMsg& m) { w.ShortString(m.lobby); }
void WriteBody(ByteWriter& w, const JoinRandomRoomMsg& m) {
    w.Bool(m.orCreate);
    w.Bool(m.here);
}
void WriteBody(ByteWriter& w, const CreateRoomMsg& m) {
    w.U8(m.maxPlayers);
    w.Bool(m.here);
}
void WriteBody(ByteWriter&, const LeaveRoomMsg&) {}
void WriteBody(ByteWriter& w, const SpawnMsg& m) {
    w.U32(m.token);
    WriteSpawnBody(w, m);
}
void WriteBody(ByteWriter& w, const StateMsg& m) { WriteStateFields(w, m.viewId, m.stateTime, m.state); }
void WriteBody(ByteWriter& w, const RpcMsg& m) {
    w.U32(m.viewId);
    w.U8(uint8_t(m.target));
    w.ShortString(m.name);
    WriteArgs(w, m.args);
}
void WriteBody(ByteWriter& w, const DestroyMsg& m) { w.U32(m.viewId); }
void WriteBody(ByteWriter& w, const InterestMsg& m) {
    w.U8(uint8_t(m.groups.size()));
    for (uint8_t g : m.groups) w.U8(g);
}
void WriteBody(ByteWriter& w, const JoinNamedRoomMsg& m) { w.ShortString(m.room); }
void WriteBody(ByteWriter& w, const RejoinMsg& m) {
    w.ShortString(m.room);
    w.U32(m.playerId);
    w.U64(m.rejoinKey);
}

// Reads the body for a position in ClientMessage, giving nullopt when the position is unknown. A
// body that fails to read still gives a message with defaults in it; the failure stays in the
// reader for DecodeWith to find.
std::optional<ClientMessage> ReadClient(uint8_t index, ByteReader& r) {
    switch (index) {
    case 0: {
        HelloMsg m;
        // Decoding compares neither the version nor the fingerprint with anything; judging them is
        // left to the caller.
        m.version = r.U16();
        m.rpcFingerprint = r.U32();
        m.playerName = r.ShortString(kMaxPlayerNameBytes);
        return m;
    }
    case 1: return JoinLobbyMsg{r.ShortString(kMaxLobbyNameBytes)};
    case 2: {
        JoinRandomRoomMsg m;
        m.orCreate = r.Bool();
        m.here = r.Bool();
        return m;
    }
    case 3: {
        CreateRoomMsg m;
        m.maxPlayers = r.U8();
        m.here = r.Bool();
        // Checks the upper limit alone; a size of 0 is passed on to the caller.
        if (m.maxPlayers > kMaxPlayersPerRoom) r.Fail("room size above " + std::to_string(kMaxPlayersPerRoom));
        return m;
    }
    case 4: return LeaveRoomMsg{};
    case 5: {
        SpawnMsg m;
        m.token = r.U32();
        ReadSpawnBody(r, m);
        return m;
    }
    // Position 6, derived from the constant that IsStateMessage tests, so the two cannot drift
    // apart.
    case kStateType - kClientBase: return StateFrom<StateMsg>(r);
    case 7: {
        RpcMsg m;
        m.viewId = r.U32();
        m.target = ReadEnum(r, RpcTarget::Others, "call target");
        m.name = ReadRpcName(r);
        m.args = ReadArgs(r);
        return m;
    }
    case 8: return DestroyMsg{r.U32()};
    case 9: {
        InterestMsg m;
        const size_t n = r.U8();
        if (n > kMaxInterestGroups) r.Fail("more than " + std::to_string(kMaxInterestGroups) + " interest groups");
        for (size_t i = 0; i < n && r.Ok(); ++i) m.groups.push_back(r.U8());
        return m;
    }
    case 10: return JoinNamedRoomMsg{r.ShortString(kMaxRoomNameBytes)};
    case 11: {
        RejoinMsg m;
        m.room = r.ShortString(kMaxRoomNameBytes);
        m.playerId = r.U32();
        m.rejoinKey = r.U64();
        return m;
    }
    default: return std::nullopt;
    }
}

// Server messages -----------------------------------------------------------------------------

void WriteBody(ByteWriter& w, const WelcomeMsg& m) {
    w.U32(m.playerId);
    w.ShortString(m.playerName);
    w.U64(m.rejoinKey);
}
void WriteBody(ByteWriter& w, const JoinedLobbyMsg& m) { w.ShortString(m.lobby); }
// A room as a joiner first hears of it, the same in a join and in a rejoin.
void WriteRoomBody(ByteWriter& w, const std::string& room, uint8_t maxPlayers, const std::vector<PlayerInfo>& players) {
    w.ShortString(room);
    w.U8(maxPlayers);
    w.U8(uint8_t(players.size()));
    for (const PlayerInfo& p : players) WritePlayer(w, p);
}
template <class Joined>
void ReadRoomBody(ByteReader& r, Joined& m) {
    m.room = r.ShortString(kMaxRoomNameBytes);
    m.maxPlayers = r.U8();
    const size_t n = r.U8();
    // Both numbers are held to the room limit but not compared with each other. A failure here
    // also keeps the loop below from starting.
    if (n > kMaxPlayersPerRoom || m.maxPlayers > kMaxPlayersPerRoom) r.Fail("room larger than allowed");
    for (size_t i = 0; i < n && r.Ok(); ++i) m.players.push_back(ReadPlayer(r));
}
void WriteBody(ByteWriter& w, const JoinedRoomMsg& m) { WriteRoomBody(w, m.room, m.maxPlayers, m.players); }
void WriteBody(ByteWriter&, const LeftRoomMsg&) {}
void WriteBody(ByteWriter& w, const PlayerJoinedMsg& m) { WritePlayer(w, m.player); }
void WriteBody(ByteWriter& w, const PlayerLeftMsg& m) {
    WritePlayer(w, m.player);
    w.U8(uint8_t(m.reason));
}
void WriteBody(ByteWriter& w, const SpawnAcceptedMsg& m) {
    w.U32(m.token);
    w.U32(m.viewId);
}
void WriteBody(ByteWriter& w, const ViewSpawnedMsg& m) {
    w.U32(m.viewId);
    WritePlayer(w, m.owner);
    WriteSpawnBody(w, m);
}
void WriteBody(ByteWriter& w, const StateRelayMsg& m) { WriteStateFields(w, m.viewId, m.stateTime, m.state); }
void WriteBody(ByteWriter& w, const RpcRelayMsg& m) {
    w.U32(m.viewId);
    w.U32(m.senderId);
    w.ShortString(m.name);
    WriteArgs(w, m.args);
}
void WriteBody(ByteWriter& w, const ViewDestroyedMsg& m) { w.U32(m.viewId); }
void WriteBody(ByteWriter& w, const ErrorMsg& m) {
    w.U8(uint8_t(m.code));
    // Cut to the reader's limit, since ReadServer refuses a longer text and the whole error would
    // be lost. The cut counts bytes, not characters.
    w.ShortString(m.text.size() > kMaxErrorTextBytes ? m.text.substr(0, kMaxErrorTextBytes) : m.text);
}
void WriteBody(ByteWriter& w, const RedirectMsg& m) {
    w.ShortString(m.host);
    w.U16(m.port);
    w.ShortString(m.room);
}
void WriteBody(ByteWriter& w, const RejoinedMsg& m) {
    w.U32(m.playerId);
    WriteRoomBody(w, m.room, m.maxPlayers, m.players);
}
void WriteBody(ByteWriter&, const RoomCaughtUpMsg&) {}
void WriteBody(ByteWriter& w, const OtherServersMsg& m) {
    w.U8(uint8_t(m.servers.size()));
    for (const ServerEndpoint& e : m.servers) {
        w.ShortString(e.host);
        w.U16(e.port);
    }
}

ServerEndpoint ReadEndpoint(ByteReader& r) {
    ServerEndpoint e;
    e.host = r.ShortString(kMaxHostNameBytes);
    e.port = r.U16();
    if (r.Ok() && (e.host.empty() || e.port == 0)) r.Fail("a server without an address");
    return e;
}

std::optional<ServerMessage> ReadServer(uint8_t index, ByteReader& r) {
    switch (index) {
    case 0: {
        WelcomeMsg m;
        m.playerId = r.U32();
        m.playerName = r.ShortString(kMaxPlayerNameBytes);
        m.rejoinKey = r.U64();
        return m;
    }
    case 1: return JoinedLobbyMsg{r.ShortString(kMaxLobbyNameBytes)};
    case 2: {
        JoinedRoomMsg m;
        ReadRoomBody(r, m);
        return m;
    }
    // There is no body: the message is its type byte alone, and Finish refuses anything after it.
    case 3: return LeftRoomMsg{};
    case 4: return PlayerJoinedMsg{ReadPlayer(r)};
    case 5: {
        PlayerLeftMsg m;
        m.player = ReadPlayer(r);
        m.reason = ReadEnum(r, LeaveReason::Dropped, "leave reason");
        return m;
    }
    case 6: {
        SpawnAcceptedMsg m;
        m.token = r.U32();
        m.viewId = r.U32();
        return m;
    }
    case 7: {
        ViewSpawnedMsg m;
        m.viewId = r.U32();
        m.owner = ReadPlayer(r);
        ReadSpawnBody(r, m);
        return m;
    }
    case kStateRelayType - kServerBase: return StateFrom<StateRelayMsg>(r);
    case 9: {
        RpcRelayMsg m;
        m.viewId = r.U32();
        m.senderId = r.U32();
        m.name = ReadRpcName(r);
        m.args = ReadArgs(r);
        return m;
    }
    case 10: return ViewDestroyedMsg{r.U32()};
    case 11: {
        ErrorMsg m;
        m.code = ReadEnum(r, ErrorCode::RejoinRefused, "error code");
        m.text = r.ShortString(kMaxErrorTextBytes);
        return m;
    }
    case 12: {
        RedirectMsg m;
        // Host and port are laid out as in a list of servers, so the same reader serves, and an
        // empty host or port 0 is refused here too.
        const ServerEndpoint to = ReadEndpoint(r);
        m.host = to.host;
        m.port = to.port;
        m.room = r.ShortString(kMaxRoomNameBytes);
        return m;
    }
    case 13: {
        RejoinedMsg m;
        m.playerId = r.U32();
        ReadRoomBody(r, m);
        return m;
    }
    case 14: return RoomCaughtUpMsg{};
    case 15: {
        OtherServersMsg m;
        const size_t n = r.U8();
        if (n > kMaxOtherServers) r.Fail("more than " + std::to_string(kMaxOtherServers) + " servers");
        for (size_t i = 0; i < n && r.Ok(); ++i) m.servers.push_back(ReadEndpoint(r));
        return m;
    }
    default: return std::nullopt;
    }
}

// A message type added to a variant without a WriteBody overload fails to compile at the visit. A
// missing case in ReadClient or ReadServer does compile, and shows up as an unknown type when
// decoded.
template <class Message>
std::vector<uint8_t> EncodeWith(const Message& message, uint8_t base) {
    ByteWriter w;
    w.U8(uint8_t(base + message.index()));
    std::visit([&w](const auto& m) { WriteBody(w, m); }, message);
    return w.Take();
}

// The checks every message passes before its body is read.
bool CheckEnvelope(std::span<const uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "empty message";
        return false;
    }
    if (bytes.size() > kMaxMessageBytes) {
        error = "message of " + std::to_string(bytes.size()) + " bytes is larger than " +
                std::to_string(kMaxMessageBytes);
        return false;
    }
    return true;
}

template <class Message, class ReadFn>
std::optional<Message> DecodeWith(std::span<const uint8_t> bytes, std::string& error, uint8_t base,
                                  ReadFn read) {
    if (!CheckEnvelope(bytes, error)) return std::nullopt;
    const uint8_t type = bytes[0];
    ByteReader r(bytes.subspan(1));
    std::optional<Message> message;
    // The test keeps the subtraction from wrapping. Type 7 given to the server decoder is below 64
    // and is not read; type 64 given to the client decoder becomes position 63, which ReadClient
    // does not know. Both end as an unknown type.
    if (type >= base) message = read(uint8_t(type - base), r);
    if (!message) {
        error = "unknown message type " + std::to_string(type);
        return std::nullopt;
    }
    // Failures raised while the body was read surface here with the first reason, as do bytes left
    // over after it.
    if (!r.Finish()) {
        error = r.Error();
        return std::nullopt;
    }
    return message;
}

} // namespace

std::vector<uint8_t> Encode(const ClientMessage& message) { return EncodeWith(message, kClientBase); }
std::vector<uint8_t> Encode(const ServerMessage& message) { return EncodeWith(message, kServerBase); }

// On success `error` is left empty; with nullopt it says why.
std::optional<ClientMessage> DecodeClientMessage(std::span<const uint8_t> bytes, std::string& error) {
    return DecodeWith<ClientMessage>(bytes, error, kClientBase, ReadClient);
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> bytes, std::string& error) {
    return DecodeWith<ServerMessage>(bytes, error, kServerBase, ReadServer);
}

// Looks at the type byte alone, so DecodeStateMessage can still refuse what passes here.
bool IsStateMessage(std::span<const uint8_t> bytes) { return !bytes.empty() && bytes[0] == kStateType; }

// Reads a state without building a ClientMessage or copying its bytes. The returned state points
// into `bytes`, which must stay alive and unchanged while it is used. The size limits and the
// check for trailing bytes are those of DecodeClientMessage.
std::optional<StateFields> DecodeStateMessage(std::span<const uint8_t> bytes, std::string& error) {
    if (!CheckEnvelope(bytes, error)) return std::nullopt;
    if (!IsStateMessage(bytes)) {
        error = "not a state message";
        return std::nullopt;
    }
    ByteReader r(bytes.subspan(1));
    const StateFields fields = ReadStateFields(r);
    if (!r.Finish()) {
        error = r.Error();
        return std::nullopt;
    }
    return fields;
}

// Gives the layout that Encode gives a StateRelayMsg, in a buffer the caller can use again. The
// buffer is emptied first, so `state.state` must not be a view into `out` itself.
void EncodeStateRelay(const StateFields& state, ByteWriter& out) {
    out.Clear();
    out.U8(kStateRelayType);
    WriteStateFields(out, state.viewId, state.stateTime, state.state);
}

const char* MessageName(const ClientMessage& message) {
    static constexpr const char* kNames[] = {"hello", "join lobby", "join random room", "create room", "leave room",
                                             "spawn", "state",      "remote call",      "destroy",     "interest",
                                             "join named room", "rejoin"};
    // Checks the number of names, not their order: a new message needs its name at the same place
    // as in the variant.
    static_assert(std::size(kNames) == std::variant_size_v<ClientMessage>);
    return kNames[message.index()];
}

} // namespace platform::net
