#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/math/Vec3.h"

#include "platform/net/Protocol.h"
#include "platform/net/RpcCatalog.h"

namespace platform::net {

struct RoomServerConfig {
    std::string bindAddress = "127.0.0.1"; // loopback unless told otherwise: nothing is exposed by accident
    uint16_t port = kDefaultPort;          // 0: any free port (see RoomServer::Port)
    size_t maxPlayersPerRoom = 8;
    size_t maxConnections = 1024;
    // Several honest players may share an address (a household or a cafe behind one router);
    // one address taking more than this is turned away before it costs us a session.
    size_t maxConnectionsPerAddress = 32;
    // While fewer slots than this are free, each new connection makes way by closing the one
    // that has waited longest without joining a room, so a player always gets in while
    // somebody holds the rest of the slots open doing nothing.
    size_t reservedConnections = 64;
    size_t maxViewsPerPlayer = 32;

    // Per client. A car streaming at 10 Hz plus its calls uses a small part of this.
    double messagesPerSecond = 200;
    double messageBurst = 400;
    double bytesPerSecond = 64 * 1024;
    double byteBurst = 128 * 1024;

    // A silent client is gone after this long and its views are destroyed for the others.
    uint32_t peerTimeoutMs = 8000;
    // A connection that has not said hello by then is closed. Generous: a game on a slow,
    // busy phone may take a while between the connection and its first message.
    uint32_t helloTimeoutMs = 10000;
    // A player who said hello but is in no room for this long (since the hello or since it
    // left its last room) is closed: the game joins a room straight after connecting.
    uint32_t roomTimeoutMs = 60000;

    // What ENet may hold for one client: the largest packet it takes (one message at most),
    // and the bytes it keeps for packets still arriving in pieces or waiting to be handed
    // over. Without these a client that starts many large packets and never finishes them
    // holds megabytes of buffers.
    size_t maxPacketBytes = kMaxMessageBytes;
    size_t maxWaitingBytesPerClient = 256 * 1024;
    // Messages ENet holds for one client because an earlier one is still missing. An honest
    // client on a lossy line has a few; one that skips a message on purpose and streams on
    // behind it is cut off here.
    size_t maxWaitingMessagesPerClient = 512;

    // A hit on a car ("RpcDamage", with the hit car's view id) is relayed only from a player
    // who owns a view in the room within `damageReachMetres` of the hit car, by the positions
    // its last states gave, and at most `damageHitsPerSecond` (bursts of `damageHitBurst`)
    // per hit car. Refused hits are logged and dropped; the sender stays.
    std::string damageCall = "RpcDamage";
    float damageReachMetres = 25;
    double damageHitsPerSecond = 2;
    double damageHitBurst = 5;
    // Reads a view's position from the state its owner streams; empty, or nullopt for a
    // state it cannot read, leaves the view where it was last known (its spawn at first).
    std::function<std::optional<engine::Vec3>(std::span<const uint8_t> state)> statePosition;

    RpcCatalog rpcs = GameRpcCatalog();

    // The room directory shared with other room servers ("redis://HOST:PORT"); empty keeps
    // this server's rooms to itself, as a single server or the game's own needs.
    std::string directory;
    uint32_t directoryHeartbeatMs = 1000;
    uint32_t directoryExpiryMs = 5000;
    // Where players reach this server, as the directory tells other servers' players: this
    // host, and the bound port unless `publicPort` is set. Empty: the bind address (the
    // loopback unless told otherwise).
    std::string publicHost;
    uint16_t publicPort = 0;

    // A player whose connection drops keeps its place and its views in the room this long,
    // frozen where they were, so it can come back as it was; 0 removes it at once.
    uint32_t rejoinGraceMs = 20000;
};

} // namespace platform::net
