#include "platform/net/PeerTuning.h"

#include <enet/enet.h>

namespace platform::net {

void TunePeer(ENetPeer* peer, uint32_t timeoutMs) {
    enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
    // ENet's packet throttle drops unreliable packets whenever a round trip comes in slower
    // than the one before, and on a steady connection it ratchets down until hardly any state
    // gets through: remote cars freeze. State is small, ten times a second, and each one
    // replaces the last, so there is nothing to gain from throttling it: it never decelerates.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
}

} // namespace platform::net
