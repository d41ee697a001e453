#pragma once
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/net/RateLimiter.h"
#include "platform/net/TextRules.h"

typedef struct _ENetPeer ENetPeer;

namespace platform::net {

struct ServerRoom;

// One connected client as the room server sees it.
struct ServerSession {
    ENetPeer* peer = nullptr;
    uint32_t playerId = 0;
    std::string name;
    std::string address;
    double connectedAt = 0;
    bool welcomed = false;
    double roomlessSince = 0; // since the hello, or since it left its last room
    uint64_t rejoinKey = 0;   // told in the welcome; asked for when the player comes back

    bool inLobby = false;
    std::string lobby;
    ServerRoom* room = nullptr;
    size_t viewCount = 0;
    std::bitset<256> interest; // groups whose state this client receives

    RateLimiter messages;
    RateLimiter bytes;

    // Dropped: nothing it sends counts any more, and the connection is cut when the goodbye
    // has gone out or the deadline passes, whichever is first.
    bool dropping = false;
    double dropDeadline = 0;

    std::string Describe() const {
        return "player " + std::to_string(playerId) + (name.empty() ? "" : " '" + EscapeForLog(name) + "'") + " (" +
               address + ")";
    }
};

} // namespace platform::net
