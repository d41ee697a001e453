#pragma once
// Many bare ENet connections from one source address, doing what an attacker does to a room
// server: connecting and idling, saying hello and idling, or starting packets that are never
// finished. Every loopback address (127.x.y.z) reaches a server bound to 127.0.0.1, so a test
// can stand for several machines.
#include <enet/enet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/MessageCodec.h"
#include "platform/net/Protocol.h"

namespace nettest {

class HostileCrowd {
public:
    HostileCrowd(const std::string& sourceAddress, size_t size) {
        enet_initialize();
        ENetAddress from{};
        enet_address_set_host_ip(&from, sourceAddress.c_str());
        from.port = 0;
        host_ = enet_host_create(&from, size, platform::net::kChannelCount, 0, 0);
    }
    ~HostileCrowd() {
        if (host_) {
            for (ENetPeer* p : peers_) enet_peer_reset(p);
            enet_host_destroy(host_);
        }
        enet_deinitialize();
    }
    HostileCrowd(const HostileCrowd&) = delete;
    HostileCrowd& operator=(const HostileCrowd&) = delete;

    bool Ok() const { return host_ != nullptr; }

    void ConnectAll(uint16_t port, size_t count) {
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = port;
        for (size_t i = 0; i < count; ++i)
            if (ENetPeer* p = enet_host_connect(host_, &to, platform::net::kChannelCount, 0)) peers_.push_back(p);
    }

    // Handles what arrived; a connection the server ends stays ended.
    void Service() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        enet_host_flush(host_);
    }

    size_t Connected() const {
        size_t n = 0;
        for (ENetPeer* p : peers_) n += p->state == ENET_PEER_STATE_CONNECTED ? 1 : 0;
        return n;
    }
    const std::vector<ENetPeer*>& Peers() const { return peers_; }

    static void Send(ENetPeer* peer, const platform::net::ClientMessage& message) {
        const std::vector<uint8_t> bytes = platform::net::Encode(message);
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(peer, platform::net::kReliableChannel, packet) != 0) enet_packet_destroy(packet);
    }

    // Queues a reliable packet of `bytes` and, when it is large enough to travel in pieces,
    // takes back every piece from `keepFragments` on before it goes out: the server gets the first pieces, holds them for the rest, and
    // because the sequence numbers of the missing pieces never arrive, everything this peer
    // sends afterwards waits behind them too.
    static void SendUnfinished(ENetPeer* peer, size_t bytes, uint32_t keepFragments) {
        if (peer->state != ENET_PEER_STATE_CONNECTED) return;
        std::vector<uint8_t> junk(bytes, 0x5A);
        ENetPacket* packet = enet_packet_create(junk.data(), junk.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(peer, platform::net::kReliableChannel, packet) != 0) {
            enet_packet_destroy(packet);
            return;
        }
        for (ENetListIterator it = enet_list_begin(&peer->outgoingCommands);
             it != enet_list_end(&peer->outgoingCommands);) {
            auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
            it = enet_list_next(it);
            if (command->packet != packet) continue;
            if ((command->command.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_SEND_FRAGMENT)
                continue;
            if (ENET_NET_TO_HOST_32(command->command.sendFragment.fragmentNumber) < keepFragments) continue;
            enet_list_remove(&command->outgoingCommandList);
            --packet->referenceCount;
            enet_free(command);
        }
    }
    static size_t Queued(ENetPeer* peer) { return enet_list_size(&peer->outgoingCommands); }

private:
    ENetHost* host_ = nullptr;
    std::vector<ENetPeer*> peers_;
};

} // namespace nettest
