#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/RoomServerConfig.h"

namespace platform::net {

class RoomHost;

struct RoomServerStats {
    uint64_t connections = 0;
    uint64_t rooms = 0;
    uint64_t views = 0;
    uint64_t messagesIn = 0;
    uint64_t bytesIn = 0;
    uint64_t messagesOut = 0;
    uint64_t drops = 0;
    // Packets encoded, each sent to one client or shared by several, and those ENet still holds
    // (queued, or sent reliably and not yet acknowledged).
    uint64_t packetsMade = 0;
    uint64_t packetsHeld = 0;
    double cpuSeconds = 0; // spent inside Pump, on whichever thread ran it
};

// The room service: players connect over ENet, meet in lobbies, gather in rooms and relay
// their views' spawns, states and calls to each other. The server checks what it relays:
// a client that sends something malformed, something about a view it does not own, a call the
// game never registered or more than its allowance is dropped with a logged reason, and
// nobody else notices.
//
// Either pumped by its owner (Open, then Pump in a loop, Close) or on a thread of its own
// (StartInProcess / Stop), which is how the game embeds it for a local session.
class RoomServer {
public:
    explicit RoomServer(RoomServerConfig config = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the port; false with `error` when it cannot.
    bool Open(std::string& error);
    // Handles whatever arrived, waiting up to `waitMs` for the first event.
    void Pump(int waitMs);
    // Tells every client the server is going away, then releases the port.
    void Close();
    bool IsOpen() const;
    // The bound port, which is the chosen one when the config asked for port 0.
    uint16_t Port() const { return port_.load(); }

    // Open on `port` (0 for any free one) and pump on a new thread until Stop.
    bool StartInProcess(uint16_t port);
    bool StartInProcess();
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

    RoomServerStats Stats() const;
    const RoomServerConfig& Config() const;

private:
    std::unique_ptr<RoomHost> host_;
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace platform::net
