#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/net/Messages.h"

namespace platform::net {

// A view as a client knows it: its own ones and everyone else's in the room.
struct ViewRecord {
    uint32_t id = 0;
    PlayerInfo owner;
    bool mine = false;
    std::string resource;
    engine::Vec3 position; // where it was spawned
    engine::Quat rotation;
    uint8_t group = 0;
    uint32_t stateTime = 0; // of the latest state, on the owner's clock (ms)
    std::vector<uint8_t> state;
};

struct DisconnectInfo {
    enum class Reason {
        ClientClosed,   // this client asked for it
        ConnectFailed,  // the server never answered
        ConnectionLost, // the server stopped answering
        ServerClosed,   // the server shut down
        Kicked,         // the server dropped this client; `code` says why
        ProtocolError,  // the server sent something this build cannot read
    };
    Reason reason = Reason::ClientClosed;
    ErrorCode code = ErrorCode::None;
    std::string text;
};
const char* DisconnectReasonName(DisconnectInfo::Reason reason);

// What a client hears, always from inside NetClient::Poll on the thread that polls.
class NetClientListener {
public:
    virtual ~NetClientListener() = default;
    virtual void OnConnected(const PlayerInfo& /*self*/) {}
    virtual void OnJoinedLobby(const std::string& /*lobby*/) {}
    virtual void OnJoinedRoom(const std::string& /*room*/, const std::vector<PlayerInfo>& /*players*/) {}
    virtual void OnJoinRandomFailed(const std::string& /*reason*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerJoined(const PlayerInfo& /*player*/) {}
    virtual void OnPlayerLeft(const PlayerInfo& /*player*/, LeaveReason /*reason*/) {}
    virtual void OnSpawnAccepted(uint32_t /*token*/, const ViewRecord& /*view*/) {}
    virtual void OnViewSpawned(const ViewRecord& /*view*/) {}
    virtual void OnViewState(const ViewRecord& /*view*/) {}
    virtual void OnRpc(uint32_t /*viewId*/, const PlayerInfo& /*sender*/, const std::string& /*name*/,
                       const RpcArgs& /*args*/) {}
    virtual void OnViewDestroyed(uint32_t /*viewId*/) {}
    virtual void OnError(ErrorCode /*code*/, const std::string& /*text*/) {}
    virtual void OnDisconnected(const DisconnectInfo& /*info*/) {}
    // The connection dropped and the client is trying to get back (see NetClient::SetReconnect);
    // the room's views stay as they were until OnReconnected, or OnDisconnected when it gives up.
    virtual void OnReconnecting(const DisconnectInfo& /*why*/) {}
    // Back online in `room`: the same room as this player with the same views when `sameRoom`
    // (views that went meanwhile were reported destroyed), else another room of the lobby,
    // with none of the old room's views.
    virtual void OnReconnected(const std::string& /*room*/, bool /*sameRoom*/) {}
};

} // namespace platform::net
