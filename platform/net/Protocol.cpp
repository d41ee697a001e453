/*
 * Maps the protocol's error codes and leave reasons to short texts; each result is a string
 * literal, so it stays valid for the whole run and must not be freed.
 */
#include "platform/net/Protocol.h"

namespace platform::net {

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
    case ErrorCode::None: return "none";
    case ErrorCode::ClientLeaving: return "client leaving";
    case ErrorCode::VersionMismatch: return "protocol version mismatch";
    case ErrorCode::RpcCatalogMismatch: return "remote call list mismatch";
    case ErrorCode::NotInLobby: return "not in a lobby";
    case ErrorCode::NoRoomAvailable: return "no room available";
    case ErrorCode::NotInRoom: return "not in a room";
    case ErrorCode::Malformed: return "malformed message";
    case ErrorCode::Unauthorised: return "unauthorised message";
    case ErrorCode::RateLimited: return "rate limit exceeded";
    case ErrorCode::TooManyViews: return "too many views";
    case ErrorCode::ServerShutdown: return "server shutting down";
    case ErrorCode::Timeout: return "timed out";
    case ErrorCode::RejoinRefused: return "rejoin refused";
    }
    // A number cast to the enum may match no enumerator, such as 200, and still gets a text
    // instead of null.
    return "unknown error";
}

const char* LeaveReasonName(LeaveReason reason) {
    switch (reason) {
    case LeaveReason::Left: return "left";
    case LeaveReason::Disconnected: return "disconnected";
    case LeaveReason::TimedOut: return "timed out";
    case LeaveReason::Dropped: return "dropped";
    }
    // Reached by a value past Dropped, for instance 4.
    return "gone";
}

} // namespace platform::net
