#pragma once
#include <cstdint>

typedef struct _ENetPeer ENetPeer;

namespace platform::net {

// How both ends set up a connected ENet peer: `timeoutMs` of silence ends it, and the packet
// throttle never holds state back.
void TunePeer(ENetPeer* peer, uint32_t timeoutMs);

} // namespace platform::net
