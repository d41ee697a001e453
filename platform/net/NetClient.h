#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/NetClientListener.h"
#include "platform/net/RpcCatalog.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace platform::net {

// One connection to a room server, without any engine object: the session, the lobby and room
// it is in, and the views it knows. Nothing happens behind the caller's back: Poll sends and
// receives and calls the listener, so everything runs on the polling thread. Several clients
// can live side by side on one thread, which is how the tests and the benchmark run rooms.
//
// With several servers behind one directory, a server may send the client on to the one that
// holds the room it asked for; the client follows by itself (a few hops at most) and the
// listener only hears of the room it ends up in.
//
// Requests that the server is sure to refuse (a spawn outside a room, a call that is not in
// the catalog, an oversized state) are refused here with a logged error instead, because the
// server would drop the connection for them.
class NetClient {
public:
    enum class State { Disconnected, Connecting, Connected, Reconnecting };

    explicit NetClient(RpcCatalog rpcs = GameRpcCatalog());
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void SetListener(NetClientListener* listener) { listener_ = listener; }
    // Sanitised as the server will; the server's version arrives with the welcome.
    void SetPlayerName(std::string_view name);
    const std::string& PlayerName() const { return self_.name; }
    // How long the server may stay silent before the connection counts as lost.
    void SetTimeoutMs(uint32_t ms) { timeoutMs_ = ms; }
    // When a connection that got into a lobby drops (or its server shuts down), keep trying for
    // this long to get back: first to the room's own server, asking for this player's place in
    // the room, then to the server Connect was given and to `otherServers` in turn, joining any
    // room of the lobby. 0 (the default) reports the loss at once.
    // Servers this client learns of from its server's directory are tried as well.
    using ServerAddressPort = ServerEndpoint;
    void SetReconnect(uint32_t windowMs, std::vector<ServerAddressPort> otherServers = {});

    // Starts connecting; OnConnected follows once the server has welcomed this player, or
    // OnDisconnected(ConnectFailed). False when the host name cannot be resolved or a
    // connection is already open.
    bool Connect(const std::string& host, uint16_t port);
    // Closes at once; OnDisconnected(ClientClosed) follows on the next Poll.
    void Disconnect();
    void Poll();
    // Sends what is queued without waiting for the next Poll.
    void Flush();

    State GetState() const { return state_; }
    bool IsConnected() const { return state_ == State::Connected; }
    bool IsReconnecting() const { return state_ == State::Reconnecting; }
    // The server this client is connected (or connecting) to.
    const ServerAddressPort& Server() const { return current_; }
    const PlayerInfo& Self() const { return self_; }
    uint32_t PlayerId() const { return self_.id; }
    bool InLobby() const { return !lobby_.empty(); }
    const std::string& Lobby() const { return lobby_; }
    bool InRoom() const { return inRoom_ && pendingLeaves_ == 0; }
    const std::string& Room() const { return room_; }
    const std::vector<PlayerInfo>& Players() const { return players_; }
    const std::map<uint32_t, ViewRecord>& Views() const { return views_; }
    const ViewRecord* FindView(uint32_t viewId) const;
    const RpcCatalog& Rpcs() const { return rpcs_; }

    bool JoinLobby(std::string_view lobby);
    bool JoinRandomRoom();
    bool CreateRoom(uint8_t maxPlayers = 0);
    // Forgets the room's views at once; OnLeftRoom follows when the server confirms.
    bool LeaveRoom();

    // Returns the token that OnSpawnAccepted will carry with the view id, or 0 when refused.
    uint32_t Spawn(const std::string& resource, const engine::Vec3& position, const engine::Quat& rotation,
                   uint8_t group, uint32_t stateTime, std::vector<uint8_t> state);
    bool SendState(uint32_t viewId, uint32_t stateTime, std::span<const uint8_t> state);
    bool SendRpc(uint32_t viewId, const std::string& name, RpcTarget target, const RpcArgs& args);
    bool DestroyView(uint32_t viewId);
    // Group 0 is always received.
    bool SetInterestGroups(std::vector<uint8_t> groups);

    // Puts bytes on the wire as they are, for tools and for testing the server's defences.
    bool SendRaw(std::span<const uint8_t> bytes, uint8_t channel, bool reliable);

private:
    bool Send(const ClientMessage& message);
    void HandleEvent(ENetEvent& event);
    void HandleMessage(ServerMessage& message);
    void OnServer(WelcomeMsg& m);
    void OnServer(JoinedLobbyMsg& m);
    void OnServer(JoinedRoomMsg& m);
    void OnServer(LeftRoomMsg& m);
    void OnServer(PlayerJoinedMsg& m);
    void OnServer(PlayerLeftMsg& m);
    void OnServer(SpawnAcceptedMsg& m);
    void OnServer(ViewSpawnedMsg& m);
    void OnServer(StateRelayMsg& m);
    void OnServer(RpcRelayMsg& m);
    void OnServer(ViewDestroyedMsg& m);
    void OnServer(ErrorMsg& m);
    void OnServer(RedirectMsg& m);
    void OnServer(RejoinedMsg& m);
    void OnServer(RoomCaughtUpMsg& m);
    void OnServer(OtherServersMsg& m);
    // A connection of its own to `to`, keeping what this client knows of its lobby and room.
    bool Open(const ServerAddressPort& to);
    void CloseConnection();
    // What this client asks once a new connection (a redirect or a reconnect) is welcomed.
    void Resume();
    void StartReconnecting(const DisconnectInfo& why);
    void NextReconnectAttempt();
    // A failed hop or attempt: the next server, or the end of reconnecting.
    void ConnectionAttemptFailed(const DisconnectInfo& why);
    void FinishReconnecting(bool sameRoom);
    bool AcceptsRoomMessages() const { return InRoom(); }
    void ClearRoom();
    void CloseWith(DisconnectInfo info);
    void Teardown();
    PlayerInfo PlayerById(uint32_t id) const;

    RpcCatalog rpcs_;
    NetClientListener* listener_ = nullptr;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    State state_ = State::Disconnected;
    bool enetConnected_ = false;
    uint32_t timeoutMs_ = 8000;
    PlayerInfo self_;
    std::string lobby_;
    bool inRoom_ = false;
    bool joinPending_ = false;
    bool randomJoinPending_ = false; // the pending join is a random one
    int pendingLeaves_ = 0;
    std::string room_;
    std::vector<PlayerInfo> players_;
    std::map<uint32_t, ViewRecord> views_;
    struct PendingSpawn {
        std::string resource;
        engine::Vec3 position;
        engine::Quat rotation;
        uint8_t group = 0;
        uint32_t stateTime = 0;
        std::vector<uint8_t> state;
    };
    std::map<uint32_t, PendingSpawn> pendingSpawns_;
    uint32_t nextToken_ = 1;
    ErrorMsg lastError_;
    std::optional<DisconnectInfo> deferredDisconnect_;

    ServerAddressPort current_;
    ServerAddressPort entry_;                // the one Connect was given
    std::vector<ServerAddressPort> others_;  // more to try when reconnecting
    std::vector<ServerAddressPort> learned_; // and those the server told of
    std::vector<ServerAddressPort> reconnectOrder_;
    // A connection made by the client itself, to follow a redirect or to reconnect: the
    // listener is not told of its welcome or lobby again, only of the room it ends in.
    enum class Ask { Nothing, JoinRandom, JoinNamed, Create, Rejoin };
    Ask resume_ = Ask::Nothing;
    std::string resumeRoom_;
    uint8_t createSize_ = 0;
    int hops_ = 0;
    // A server the directory named did not answer: ask for rooms on the current server only
    // until in a room, so a stale or wrong entry cannot keep sending this client there.
    bool stayHere_ = false;
    uint64_t rejoinKey_ = 0;   // of the player in its current room
    uint64_t welcomeKey_ = 0;  // of the latest welcome
    // Reconnecting.
    uint32_t reconnectWindowMs_ = 0;
    double reconnectUntil_ = 0;
    double nextAttemptAt_ = 0;
    size_t attempts_ = 0;
    DisconnectInfo lostBecause_;
    struct Ticket {
        std::string room;
        uint32_t playerId = 0;
        uint64_t key = 0;
    };
    std::optional<Ticket> ticket_; // the place held for this player in its room
    bool catchingUp_ = false;
    std::vector<uint32_t> unconfirmed_; // views known from before a rejoin, not yet seen again
};

} // namespace platform::net
