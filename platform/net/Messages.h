#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "platform/net/Protocol.h"
#include "platform/net/RpcArgs.h"

namespace platform::net {

// One message per ENet packet: a type byte, then the fields in the order declared here.

// Where a room server takes connections.
struct ServerEndpoint {
    std::string host;
    uint16_t port = 0;
    bool operator==(const ServerEndpoint&) const = default;
};

struct PlayerInfo {
    uint32_t id = 0;
    std::string name;
    bool operator==(const PlayerInfo&) const = default;
};

// Client to server ----------------------------------------------------------------------------

struct HelloMsg {
    uint16_t version = kProtocolVersion;
    uint32_t rpcFingerprint = 0;
    std::string playerName;
    bool operator==(const HelloMsg&) const = default;
};
struct JoinLobbyMsg {
    std::string lobby;
    bool operator==(const JoinLobbyMsg&) const = default;
};
struct JoinRandomRoomMsg {
    // Make a room when none has space, in the same step: players coming back from a server that
    // died all at once then gather in one new room instead of each making its own.
    bool orCreate = false;
    bool here = false; // as CreateRoomMsg::here, and no room of another server either
    bool operator==(const JoinRandomRoomMsg&) const = default;
};
struct CreateRoomMsg {
    uint8_t maxPlayers = 0; // 0: the server's setting
    // Create it on this server even when another one has fewer players: a client that was
    // sent here to create asks so, and is never sent on again.
    bool here = false;
    bool operator==(const CreateRoomMsg&) const = default;
};
struct LeaveRoomMsg {
    bool operator==(const LeaveRoomMsg&) const = default;
};
struct SpawnMsg {
    uint32_t token = 0; // the sender's own number for this spawn, echoed with the view id
    std::string resource;
    engine::Vec3 position;
    engine::Quat rotation;
    uint8_t group = 0;
    uint32_t stateTime = 0;
    std::vector<uint8_t> state;
    bool operator==(const SpawnMsg&) const = default;
};
struct StateMsg {
    uint32_t viewId = 0;
    uint32_t stateTime = 0; // milliseconds on the owner's clock
    std::vector<uint8_t> state;
    bool operator==(const StateMsg&) const = default;
};
struct RpcMsg {
    uint32_t viewId = 0;
    RpcTarget target = RpcTarget::All;
    std::string name;
    RpcArgs args;
    bool operator==(const RpcMsg&) const = default;
};
struct DestroyMsg {
    uint32_t viewId = 0;
    bool operator==(const DestroyMsg&) const = default;
};
// The groups whose state this client wants; group 0 is always included.
struct InterestMsg {
    std::vector<uint8_t> groups;
    bool operator==(const InterestMsg&) const = default;
};

// The room of that name on this server, which the directory said has space.
struct JoinNamedRoomMsg {
    std::string room;
    bool operator==(const JoinNamedRoomMsg&) const = default;
};
// Back into the room a dropped connection was in, as the same player with the same views; the
// key is the one the server gave that player's welcome, so nobody else can take its place.
struct RejoinMsg {
    std::string room;
    uint32_t playerId = 0;
    uint64_t rejoinKey = 0;
    bool operator==(const RejoinMsg&) const = default;
};

using ClientMessage = std::variant<HelloMsg, JoinLobbyMsg, JoinRandomRoomMsg, CreateRoomMsg, LeaveRoomMsg, SpawnMsg,
                                   StateMsg, RpcMsg, DestroyMsg, InterestMsg, JoinNamedRoomMsg, RejoinMsg>;

// Server to client ----------------------------------------------------------------------------

struct WelcomeMsg {
    uint32_t playerId = 0;
    std::string playerName; // as the server accepted it
    uint64_t rejoinKey = 0; // proves who this player is when its connection comes back
    bool operator==(const WelcomeMsg&) const = default;
};
struct JoinedLobbyMsg {
    std::string lobby;
    bool operator==(const JoinedLobbyMsg&) const = default;
};
struct JoinedRoomMsg {
    std::string room;
    uint8_t maxPlayers = 0;
    std::vector<PlayerInfo> players; // everyone in the room, the joiner included
    bool operator==(const JoinedRoomMsg&) const = default;
};
struct LeftRoomMsg {
    bool operator==(const LeftRoomMsg&) const = default;
};
struct PlayerJoinedMsg {
    PlayerInfo player;
    bool operator==(const PlayerJoinedMsg&) const = default;
};
struct PlayerLeftMsg {
    PlayerInfo player;
    LeaveReason reason = LeaveReason::Left;
    bool operator==(const PlayerLeftMsg&) const = default;
};
struct SpawnAcceptedMsg {
    uint32_t token = 0;
    uint32_t viewId = 0;
    bool operator==(const SpawnAcceptedMsg&) const = default;
};
struct ViewSpawnedMsg {
    uint32_t viewId = 0;
    PlayerInfo owner;
    std::string resource;
    engine::Vec3 position;
    engine::Quat rotation;
    uint8_t group = 0;
    uint32_t stateTime = 0;
    std::vector<uint8_t> state; // the latest, so a late joiner starts from where the view is
    bool operator==(const ViewSpawnedMsg&) const = default;
};
struct StateRelayMsg {
    uint32_t viewId = 0;
    uint32_t stateTime = 0;
    std::vector<uint8_t> state;
    bool operator==(const StateRelayMsg&) const = default;
};
struct RpcRelayMsg {
    uint32_t viewId = 0;
    uint32_t senderId = 0;
    std::string name;
    RpcArgs args;
    bool operator==(const RpcRelayMsg&) const = default;
};
struct ViewDestroyedMsg {
    uint32_t viewId = 0;
    bool operator==(const ViewDestroyedMsg&) const = default;
};
struct ErrorMsg {
    ErrorCode code = ErrorCode::None;
    std::string text;
    bool operator==(const ErrorMsg&) const = default;
};

// The room asked for is on another server: connect there and join it by name (create one there
// when `room` is empty).
struct RedirectMsg {
    std::string host;
    uint16_t port = 0;
    std::string room;
    bool operator==(const RedirectMsg&) const = default;
};
// Back in the room as `playerId`. Every view of the room follows as a ViewSpawnedMsg (this
// player's own ones too), then RoomCaughtUpMsg: a view known from before and not among them is gone.
struct RejoinedMsg {
    uint32_t playerId = 0;
    std::string room;
    uint8_t maxPlayers = 0;
    std::vector<PlayerInfo> players;
    bool operator==(const RejoinedMsg&) const = default;
};
struct RoomCaughtUpMsg {
    bool operator==(const RoomCaughtUpMsg&) const = default;
};
// The other servers behind this one's directory, for a client to try when this one goes.
struct OtherServersMsg {
    std::vector<ServerEndpoint> servers;
    bool operator==(const OtherServersMsg&) const = default;
};

using ServerMessage = std::variant<WelcomeMsg, JoinedLobbyMsg, JoinedRoomMsg, LeftRoomMsg, PlayerJoinedMsg,
                                   PlayerLeftMsg, SpawnAcceptedMsg, ViewSpawnedMsg, StateRelayMsg, RpcRelayMsg,
                                   ViewDestroyedMsg, ErrorMsg, RedirectMsg, RejoinedMsg, RoomCaughtUpMsg,
                                   OtherServersMsg>;

} // namespace platform::net
