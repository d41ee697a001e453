#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/ByteWriter.h"
#include "platform/net/LogBudget.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/Messages.h"
#include "platform/net/RoomDirectory.h"
#include "platform/net/RoomServerConfig.h"
#include "platform/net/ServerSession.h"
#include "platform/net/SharedRoomDirectory.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetPacket ENetPacket;

namespace platform::net {

struct RoomServerStats;

// The room server's ENet host and the rules it applies to every message. Used by one thread
// at a time; only the counters are read from others.
class RoomHost {
public:
    explicit RoomHost(RoomServerConfig config);
    ~RoomHost();

    bool Open(std::string& error);
    void Pump(int waitMs);
    void Close();
    bool IsOpen() const { return host_ != nullptr; }
    uint16_t Port() const { return port_; }
    void FillStats(RoomServerStats& stats) const;
    const RoomServerConfig& Config() const { return config_; }

private:
    void HandleEvent(ENetEvent& event);
    void HandleConnect(ENetEvent& event);
    void HandleReceive(ServerSession& session, std::span<const uint8_t> bytes);
    void HandleDisconnect(ServerSession& session, uint32_t data);
    // The checks that need no message to trigger them (time-outs, clients holding too much),
    // on a slice of the connections each time, so every client is looked at once a second and
    // no pump waits behind a walk over thousands of them.
    void Housekeeping(double now);

    void OnMessage(ServerSession& s, const HelloMsg& m);
    void OnMessage(ServerSession& s, const JoinLobbyMsg& m);
    void OnMessage(ServerSession& s, const JoinRandomRoomMsg& m);
    void OnMessage(ServerSession& s, const CreateRoomMsg& m);
    void OnMessage(ServerSession& s, const LeaveRoomMsg& m);
    void OnMessage(ServerSession& s, const SpawnMsg& m);
    void OnMessage(ServerSession& s, const StateMsg& m);
    void OnState(ServerSession& s, const StateFields& m);
    void OnMessage(ServerSession& s, const RpcMsg& m);
    void OnMessage(ServerSession& s, const DestroyMsg& m);
    void OnMessage(ServerSession& s, const InterestMsg& m);
    void OnMessage(ServerSession& s, const JoinNamedRoomMsg& m);
    void OnMessage(ServerSession& s, const RejoinMsg& m);

    void JoinRoom(ServerSession& s, ServerRoom& room);
    // Whether the player may ask for a room (it is in a lobby; told why not otherwise), out of
    // the room it is in, if any.
    bool ReadyForARoom(ServerSession& s, const char* asking);
    // A new room for the player, here or (unless `here`) on the server with the fewest players.
    void CreateFor(ServerSession& s, uint8_t maxPlayers, bool here);
    void LeaveRoom(ServerSession& s, LeaveReason reason);
    // Takes the player out of `room` with its views, telling those who stay.
    void RemoveFromRoom(ServerRoom& room, const PlayerInfo& player, LeaveReason reason);
    // Every view of the room, as a player who (re)joins meets it.
    void IntroduceViews(ServerSession& s, const ServerRoom& room);
    std::vector<PlayerInfo> MembersOf(const ServerRoom& room) const;
    // Keeps a player whose connection dropped in its room, views and all, for the grace time;
    // the others see its car stand still.
    void Hold(ServerSession& s);
    // Removes the held players whose grace time is up, as if they had timed out now.
    void ReleaseHeld(double now);
    // Sends the player to another server; it connects there on its own.
    void Redirect(ServerSession& s, const std::string& host, uint16_t port, const std::string& room);
    // Writes this server's rooms to the shared directory: those that changed as soon as they
    // did, and all of them at every heartbeat.
    void PublishRooms(double now);
    void Touched(const ServerRoom& room);
    // Tells a player in a room which other servers it could come back to if this one went.
    void SendOtherServers(ServerSession& s);
    size_t PlayersInRooms() const;
    // Checks a view id from a client. Null without dropping for an id that was live once (a
    // message that crossed the view's destruction); null after dropping the client for an id
    // never handed out or one in another room.
    ServerView* ViewFor(ServerSession& s, uint32_t viewId, const char* what);
    // A warning about a client, within the log's budget.
    void Warn(const std::string& line);
    void Drop(ServerSession& s, ErrorCode code, const std::string& reason);
    void Forget(ServerSession& s);
    // Closes the connection that has waited longest outside any room, to free its slot.
    void MakeWay();
    // Whether ENet holds more messages for the peer than allowed, waiting behind one that never
    // came; such a client is cut off.
    bool HoldsTooMuch(ENetPeer& peer) const;
    void CutOff(ServerSession& s);
    void UpdatePosition(ServerView& view) const;
    // Why a hit on `target` from `s` is not relayed; empty when it is.
    std::string DamageRefusal(const ServerSession& s, ServerView& target);

    void Send(ServerSession& s, const ServerMessage& message);
    // One packet shared by every member of the room but `except`; state goes only to members
    // whose interest includes `group` (a negative group reaches everyone).
    void SendToRoom(const ServerRoom& room, const ServerMessage& message, uint32_t except, int group = -1);
    void SendToRoom(const ServerRoom& room, std::span<const uint8_t> bytes, bool state, uint32_t except, int group);
    // A packet of `bytes`, counted while ENet holds it; state goes unreliably.
    ENetPacket* NewPacket(std::span<const uint8_t> bytes, bool state);
    ServerSession* SessionOf(uint32_t playerId);
    PlayerInfo InfoOf(const ServerSession& s) const { return {s.playerId, s.name}; }
    // A member of a room, connected or held.
    PlayerInfo InfoOfPlayer(uint32_t playerId) const;
    double Now() const;

    RoomServerConfig config_;
    ENetHost* host_ = nullptr;
    uint16_t port_ = 0;
    RoomDirectory directory_;
    std::unordered_map<ENetPeer*, std::unique_ptr<ServerSession>> sessions_;
    std::unordered_map<uint32_t, ServerSession*> players_;
    uint32_t nextPlayerId_ = 1;
    double lastHousekeeping_ = 0;
    size_t nextHousekept_ = 0; // the peer slot the next housekeeping starts from
    LogBudget warnings_{20, 100};
    double lastHeldBackReport_ = 0;
    ByteWriter relay_; // the state being relayed, reused so relaying allocates nothing of ours

    std::unique_ptr<SharedRoomDirectory> shared_; // null without a shared directory
    std::map<std::string, std::string> touchedRooms_; // name -> lobby, changed since the last write
    double nextPublish_ = 0;
    struct HeldPlayer {
        std::string room;
        uint64_t rejoinKey = 0;
        std::string name;
        double until = 0;
    };
    std::unordered_map<uint32_t, HeldPlayer> held_; // by player id

    std::atomic<uint64_t> messagesIn_{0}, bytesIn_{0}, messagesOut_{0}, drops_{0};
    std::atomic<uint64_t> packetsMade_{0}, packetsHeld_{0};
    std::atomic<uint64_t> connections_{0}, rooms_{0}, views_{0};
    std::atomic<double> cpuSeconds_{0};
};

} // namespace platform::net
