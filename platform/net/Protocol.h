#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::net {

// Bumped whenever a message changes shape; the server turns away a client of another version.
inline constexpr uint16_t kProtocolVersion = 2;
inline constexpr uint16_t kDefaultPort = 47810;
inline constexpr const char* kDefaultLobby = "Default";

// Every cap the decoder enforces. A client that exceeds one is broken or hostile either way.
inline constexpr size_t kMaxMessageBytes = 4096;
inline constexpr size_t kMaxPlayerNameBytes = 32;
inline constexpr size_t kMaxLobbyNameBytes = 32;
inline constexpr size_t kMaxRoomNameBytes = 32;
inline constexpr size_t kMaxResourceNameBytes = 64;
inline constexpr size_t kMaxRpcNameBytes = 32;
inline constexpr size_t kMaxRpcArgs = 8;
inline constexpr size_t kMaxRpcPayloadBytes = 1024; // all arguments of one call together
inline constexpr size_t kMaxStateBytes = 1024;
inline constexpr size_t kMaxErrorTextBytes = 200;
inline constexpr size_t kMaxPlayersPerRoom = 64;
inline constexpr size_t kMaxInterestGroups = 32;
inline constexpr size_t kMaxHostNameBytes = 64;
inline constexpr size_t kMaxOtherServers = 16;

// Channel 0 carries everything whose order matters (joins, spawns, calls, destroys) reliably;
// channel 1 carries state unreliably, where ENet's sequencing drops anything older than what
// already arrived, so the latest state wins.
enum Channel : uint8_t { kReliableChannel = 0, kStateChannel = 1, kChannelCount = 2 };

enum class RpcTarget : uint8_t {
    All = 0,    // every copy, the sender's included, each run when the server relays it
    Others = 1, // every copy but the sender's
};

// Why the server refused a request or dropped a client. Also sent as the data of the ENet
// disconnect, so a client that missed the error message still learns the reason.
enum class ErrorCode : uint8_t {
    None = 0,
    ClientLeaving = 1, // sent by a client that disconnects on purpose
    VersionMismatch = 2,
    RpcCatalogMismatch = 3,
    NotInLobby = 4,
    NoRoomAvailable = 5,
    NotInRoom = 6,
    Malformed = 7,
    Unauthorised = 8,
    RateLimited = 9,
    TooManyViews = 10,
    ServerShutdown = 11,
    Timeout = 12,
    RejoinRefused = 13, // the room is gone, or no longer holds that player
};
const char* ErrorCodeName(ErrorCode code);

// Why a player left a room, told to the players who stay.
enum class LeaveReason : uint8_t { Left = 0, Disconnected = 1, TimedOut = 2, Dropped = 3 };
const char* LeaveReasonName(LeaveReason reason);

} // namespace platform::net
