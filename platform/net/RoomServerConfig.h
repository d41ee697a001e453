#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/Protocol.h"
#include "net/RpcCatalog.h"

namespace platform::net {

struct RoomServerConfig {
    std::string bindAddress = "127.0.0.1"; // loopback unless told otherwise: nothing is exposed by accident
    uint16_t port = kDefaultPort;          // 0: any free port (see RoomServer::Port)
    size_t maxPlayersPerRoom = 8;
    size_t maxConnections = 1024;
    size_t maxViewsPerPlayer = 32;

    // Per client. A car streaming at 10 Hz plus its calls uses a small part of this.
    double messagesPerSecond = 200;
    double messageBurst = 400;
    double bytesPerSecond = 64 * 1024;
    double byteBurst = 128 * 1024;

    // A silent client is gone after this long and its views are destroyed for the others.
    uint32_t peerTimeoutMs = 8000;
    // A connection that has not said hello by then is closed.
    uint32_t helloTimeoutMs = 5000;

    RpcCatalog rpcs = GameRpcCatalog();
};

} // namespace platform::net
