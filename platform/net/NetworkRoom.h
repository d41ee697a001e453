#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "platform/net/NetClient.h"

namespace engine {
class SceneObject;
}

namespace platform::net {

class NetworkView;

// What game code hears from the room service. Every call comes on the main thread, inside the
// frame, from NetworkRoom's end-of-frame poll. A behaviour that listens adds itself in
// OnActivated and removes itself in OnDeactivated.
class NetworkRoomCallbacks {
public:
    virtual ~NetworkRoomCallbacks() = default;
    virtual void OnConnectedToServer(const PlayerInfo& /*self*/) {}
    virtual void OnJoinedLobby(const std::string& /*lobby*/) {}
    virtual void OnJoinedRoom(const std::string& /*room*/) {}
    virtual void OnJoinRandomFailed(const std::string& /*reason*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerJoined(const PlayerInfo& /*player*/) {}
    virtual void OnPlayerLeft(const PlayerInfo& /*player*/, LeaveReason /*reason*/) {}
    // Another player's object now has its copy here, built and given its first state (also for
    // the objects already in a room this client joins).
    virtual void OnRemoteViewSpawned(NetworkView& /*view*/) {}
    virtual void OnDisconnected(const DisconnectInfo& /*info*/) {}
    // The connection dropped; the room is being looked for again (other players' cars stand
    // where they were meanwhile).
    virtual void OnReconnecting() {}
    // Back in the room (`sameRoom`: the same one, every object as it was) or in another room of
    // the lobby, where this player's own objects were shared again under new ids.
    virtual void OnReconnected(const std::string& /*room*/, bool /*sameRoom*/) {}
};

// The game's side of the room service, one per world: connects, joins lobbies and rooms,
// spawns shared objects and keeps every NetworkView in step with the server. It polls the
// connection once per frame at the world's end-of-frame turn (OnFrameEnd) and sends the owned
// views' state `sendRate` times a second, so the game loop has nothing extra to call.
//
// Remote copies live in the active scene and go when their owner destroys them, leaves or
// drops, and when this client leaves the room or loses the connection. Objects this client
// spawned stay when it leaves: they are its own, and the game decides what to do with them.
class NetworkRoom : public engine::WorldService, private NetClientListener {
public:
    static NetworkRoom& Instance();

    NetworkRoom();
    ~NetworkRoom() override;

    // The catalog of remote calls, for a game build (or a test) with calls of its own. Only
    // while disconnected: the server checks it in the hello.
    void SetRpcCatalog(RpcCatalog catalog);
    void SetPlayerName(std::string_view name) { client_->SetPlayerName(name); }
    const std::string& PlayerName() const { return client_->PlayerName(); }
    void SetTimeoutMs(uint32_t ms) { client_->SetTimeoutMs(ms); }
    void SetReconnect(uint32_t windowMs, std::vector<NetClient::ServerAddressPort> otherServers = {}) {
        client_->SetReconnect(windowMs, std::move(otherServers));
    }
    bool IsReconnecting() const { return client_->IsReconnecting(); }

    bool Connect(const std::string& host, uint16_t port);
    void Disconnect();
    bool JoinLobby(std::string_view lobby) { return client_->JoinLobby(lobby); }
    bool JoinRandomRoom() { return client_->JoinRandomRoom(); }
    bool CreateRoom(uint8_t maxPlayers = 0) { return client_->CreateRoom(maxPlayers); }
    void LeaveRoom();

    bool IsConnected() const { return client_->IsConnected(); }
    bool InRoom() const { return client_->InRoom(); }
    const std::string& LobbyName() const { return client_->Lobby(); }
    const std::string& RoomName() const { return client_->Room(); }
    const PlayerInfo& LocalPlayer() const { return client_->Self(); }
    const std::vector<PlayerInfo>& Players() const { return client_->Players(); }

    // Builds the prefab here at once (a NetworkView with IsMine set is added first) and tells
    // the room; the others build their copies when the server relays it. Null, with a logged
    // error, outside a room or when the prefab cannot be built.
    engine::SceneObject* Spawn(const std::string& resourceName, const engine::Vec3& position,
                               const engine::Quat& rotation, uint8_t group = 0);
    NetworkView* FindView(uint32_t viewId) const;
    // Every view of the room still in the scene, this player's own included.
    std::vector<NetworkView*> Views() const;
    // Whether the player is in this client's room and owns an object there (this client
    // counts too): the only players whose hits on a car count.
    bool HasPlayerWithView(uint32_t playerId) const;

    void AddCallbacks(NetworkRoomCallbacks* callbacks);
    void RemoveCallbacks(NetworkRoomCallbacks* callbacks);

    // Owned views send their state this many times a second.
    float sendRate = 10;

    // Receives, dispatches and sends. Called by OnFrameEnd; a loop that runs no world frames
    // (a loading screen on its own thread does not count: this is main-thread only) may call it.
    void Poll();
    void OnFrameEnd() override { Poll(); }

    NetClient& Client() { return *client_; }

private:
    friend class NetworkView;
    bool SendRpc(NetworkView& view, const std::string& method, RpcTarget target, RpcArgs args);
    void ViewDestroyed(NetworkView& view);

    void OnConnected(const PlayerInfo& self) override;
    void OnJoinedLobby(const std::string& lobby) override;
    void OnJoinedRoom(const std::string& room, const std::vector<PlayerInfo>& players) override;
    void OnJoinRandomFailed(const std::string& reason) override;
    void OnLeftRoom() override;
    void OnPlayerJoined(const PlayerInfo& player) override;
    void OnPlayerLeft(const PlayerInfo& player, LeaveReason reason) override;
    void OnSpawnAccepted(uint32_t token, const ViewRecord& view) override;
    void OnViewSpawned(const ViewRecord& view) override;
    void OnViewState(const ViewRecord& view) override;
    void OnRpc(uint32_t viewId, const PlayerInfo& sender, const std::string& name, const RpcArgs& args) override;
    void OnViewDestroyed(uint32_t viewId) override;
    void OnDisconnected(const DisconnectInfo& info) override;
    void OnReconnecting(const DisconnectInfo& why) override;
    void OnReconnected(const std::string& room, bool sameRoom) override;

    // Destroys the other players' copies and unshares this player's objects; returns those.
    std::vector<NetworkView*> ForgetRoom();
    void SendStates();
    uint32_t NowMs() const;
    template <class F>
    void Tell(F&& call);

    std::unique_ptr<NetClient> client_;
    std::unordered_map<uint32_t, engine::Ref<NetworkView>> views_;
    std::unordered_map<uint32_t, engine::Ref<NetworkView>> pendingSpawns_; // by token
    std::vector<NetworkRoomCallbacks*> callbacks_;
    double lastStateSend_ = -1e9;
};

} // namespace platform::net
