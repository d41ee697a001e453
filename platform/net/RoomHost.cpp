/*
 * Runs one room server on one ENet host. Pump drives it: network events become sessions, their
 * bytes are charged against an allowance and decoded, and each message goes to the OnMessage
 * overload for its type, which changes the room directory and relays the result to the room. A
 * session is owned by sessions_ under its peer, while players_, the rooms and the peer's data
 * field point at it, so it has to leave its room and be unlinked before it is destroyed. A player
 * whose connection fails may stay in its room without a session, through held_, until it rejoins
 * or its time runs out. With a shared directory configured, rooms are also listed there and
 * players may be redirected to other servers. Open has to succeed before Pump does any work, and
 * Close undoes it.
 */
#include "platform/net/RoomHost.h"

#include <enet/enet.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "engine/log/Log.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/PeerTuning.h"
#include "platform/net/RoomServer.h"
#include "platform/net/TextRules.h"

namespace platform::net {
namespace {

using engine::Log;

// Keeps 24 random bits and prints them as six padded hex digits, which with the terminator fit the
// eight bytes: 0x12ABCDEF gives "abcdef", and 5 gives "000005".
std::string NewInstanceTag() {
    std::random_device seed;
    char tag[8];
    std::snprintf(tag, sizeof tag, "%06x", unsigned(seed() & 0xFFFFFF));
    return tag;
}

// The text starts as "?" so that an address ENet cannot write out still gives something to log,
// such as "?:5000".
std::string AddressText(const ENetAddress& address) {
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

// Ten times a second, a tenth of the connections each time.
constexpr double kHousekeepingSeconds = 0.1;
// Ten slices at ten rounds a second bring each slot up about once a second, so a hello, room or
// goodbye deadline can be noticed up to about a second late.
constexpr size_t kHousekeepingSlices = 10;

// CPU time of the calling thread alone, so the time Pump sleeps waiting for the socket hardly
// counts. Two readings can be subtracted only when both were taken on the same thread.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

} // namespace

// Forces the settings into ranges the rest of the code relies on. The order matters:
// maxConnections is made at least 1 before it serves as an upper bound below, since std::clamp
// needs low <= high and maxConnections - 1 would wrap at zero. A configured 0 becomes 1
// connection, 1 per address and 0 reserved.
RoomHost::RoomHost(RoomServerConfig config) : config_(std::move(config)), directory_(NewInstanceTag()) {
    config_.maxPlayersPerRoom = std::clamp<size_t>(config_.maxPlayersPerRoom, 1, kMaxPlayersPerRoom);
    config_.maxConnections = std::clamp<size_t>(config_.maxConnections, 1, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    config_.maxConnectionsPerAddress = std::clamp<size_t>(config_.maxConnectionsPerAddress, 1, config_.maxConnections);
    config_.reservedConnections = std::min(config_.reservedConnections, config_.maxConnections - 1);
    config_.maxPacketBytes = std::clamp<size_t>(config_.maxPacketBytes, 64, ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE);
    config_.maxWaitingBytesPerClient = std::max(config_.maxWaitingBytesPerClient, config_.maxPacketBytes);
}

// Close does nothing on a host that is not open. It has to run while the members are alive,
// because destroying the ENet host frees queued packets and their callbacks count down
// packetsHeld_.
RoomHost::~RoomHost() { Close(); }

// Seconds on a clock that never goes back, so changing the system time cannot shorten or stretch a
// timeout. Only differences between two readings mean anything.
double RoomHost::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Calling it while open succeeds and changes nothing. On failure `error` says why, host_ stays
// null and ENet is shut down again if it had been started, so Open can be tried once more.
bool RoomHost::Open(std::string& error) {
    if (host_) return true;
    DirectorySettings shared;
    // Checked before ENet is started, so a bad directory URL leaves nothing to undo.
    if (!config_.directory.empty() && !ParseDirectoryUrl(config_.directory, shared, error)) return false;
    if (enet_initialize() != 0) {
        error = "cannot initialise ENet";
        return false;
    }
    ENetAddress address{};
    address.port = config_.port;
    if (config_.bindAddress.empty() || config_.bindAddress == "0.0.0.0") {
        address.host = ENET_HOST_ANY;
    } else if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0) {
        error = "'" + config_.bindAddress + "' is not an IPv4 address";
        enet_deinitialize();
        return false;
    }
    // The two zeros put no limit on incoming or outgoing bandwidth.
    host_ = enet_host_create(&address, config_.maxConnections, kChannelCount, 0, 0);
    if (!host_) {
        error = "cannot bind " + config_.bindAddress + ":" + std::to_string(config_.port) + " (in use?)";
        enet_deinitialize();
        return false;
    }
    // ENet discards anything larger before it buffers a byte of it; our own cap is checked
    // per message.
    host_->maximumPacketSize = config_.maxPacketBytes;
    // Counted by ENet for each peer, over data received but not yet handed to us.
    host_->maximumWaitingData = config_.maxWaitingBytesPerClient;
    // Refused in ENet's handshake, before a peer slot or a session is spent on it.
    host_->duplicatePeers = config_.maxConnectionsPerAddress;
    // With a configured port of 0 the system picks a free one, so the real port is read back from
    // the socket. It is needed below, where it is what the directory lists unless a public port is
    // set.
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    if (!config_.directory.empty()) {
        shared.heartbeatMs = config_.directoryHeartbeatMs;
        shared.expiryMs = config_.directoryExpiryMs;
        // The host that other players are told to use: the configured public one first, then the
        // address bound to, and the loopback address when bound to all of them, since "any
        // address" is nothing a client could connect to.
        std::string publicHost = config_.publicHost;
        if (publicHost.empty() && address.host == ENET_HOST_ANY) {
            publicHost = "127.0.0.1";
            Log::Warning("Room server: listening on every address without a public host; the directory sends "
                         "players to 127.0.0.1, which only works on this machine");
        } else if (publicHost.empty()) {
            publicHost = config_.bindAddress;
        }
        shared_ = std::make_unique<SharedRoomDirectory>(shared, directory_.InstanceTag(), publicHost,
                                                        config_.publicPort ? config_.publicPort : port_);
        // Already in the past, so the first Pump publishes the full room list at once.
        nextPublish_ = 0;
    }
    Log::Info("Room server listening on " + config_.bindAddress + ":" + std::to_string(port_) + ", " +
              std::to_string(config_.maxPlayersPerRoom) + " players per room, " +
              std::to_string(config_.maxConnections) + " connections (" +
              std::to_string(config_.maxConnectionsPerAddress) + " per address)");
    return true;
}

// The disconnects are only queued by the loop, so the flush has to come before the host is
// destroyed, and no acknowledgement is waited for. Once sessions_ is cleared the peers still point
// at the old sessions, so no event may be handled from there until the host is gone. The new
// directory has no rooms or views, starts its ids at 1 again and carries a new tag.
void RoomHost::Close() {
    if (!host_) return;
    for (auto& [peer, session] : sessions_)
        if (!session->dropping) enet_peer_disconnect(peer, uint32_t(ErrorCode::ServerShutdown));
    enet_host_flush(host_);
    sessions_.clear();
    players_.clear();
    held_.clear();
    if (shared_) shared_->Withdraw();
    shared_.reset();
    directory_ = RoomDirectory(NewInstanceTag());
    enet_host_destroy(host_);
    host_ = nullptr;
    enet_deinitialize();
    connections_ = 0;
    Log::Info("Room server closed");
}

// One turn of the loop: events, then housekeeping if it is due, then the shared directory. Only
// the first service call may wait, for up to waitMs; a negative value counts as 0.
void RoomHost::Pump(int waitMs) {
    if (!host_) return;
    const double cpuStart = ThreadCpuSeconds();
    ENetEvent event;
    // One service call takes in what the socket holds; the events it queued are then handed
    // out without going back to the socket, since every service call also walks every peer to
    // send. Bounded so a flood cannot keep the loop from its housekeeping and flush.
    int budget = 20000;
    int result = enet_host_service(host_, &event, enet_uint32(std::max(waitMs, 0)));
    // Ends on 0, when nothing is left, and on a negative result, when ENet reports a failure.
    while (result > 0) {
        HandleEvent(event);
        // The event in hand has been dealt with by now, so stopping here loses nothing: the others
        // stay in ENet's queue for the next Pump.
        if (--budget == 0) break;
        result = enet_host_check_events(host_, &event);
    }
    const double now = Now();
    if (now - lastHousekeeping_ >= kHousekeepingSeconds) Housekeeping(now);
    // What the events queued goes out as the next service call starts, before it reads or
    // waits: a flush here would walk every peer once more per pump. Only with events left over
    // does that call hand them out first, so then it is sent now.
    if (budget == 0) enet_host_flush(host_);
    if (shared_) PublishRooms(now);
    // A load followed by a store is not one atomic step, so the sum is right only as long as a
    // single thread pumps.
    cpuSeconds_.store(cpuSeconds_.load() + (ThreadCpuSeconds() - cpuStart));
}

// Reads counters instead of walking the directory. Each one is read by itself, so the figures may
// come from slightly different moments.
void RoomHost::FillStats(RoomServerStats& stats) const {
    stats.connections = connections_;
    stats.rooms = rooms_;
    stats.views = views_;
    stats.messagesIn = messagesIn_;
    stats.bytesIn = bytesIn_;
    stats.messagesOut = messagesOut_;
    stats.drops = drops_;
    stats.packetsMade = packetsMade_;
    stats.packetsHeld = packetsHeld_;
    stats.cpuSeconds = cpuSeconds_;
}

void RoomHost::HandleEvent(ENetEvent& event) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: HandleConnect(event); break;
    case ENET_EVENT_TYPE_RECEIVE: {
        // The pointer is null once Forget has run for this peer. What a dropping session still
        // sends is ignored, but the packet is ours in each case and has to be destroyed, after
        // HandleReceive is done with the bytes it borrows.
        auto* session = static_cast<ServerSession*>(event.peer->data);
        if (session && !session->dropping)
            HandleReceive(*session, {event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        auto* session = static_cast<ServerSession*>(event.peer->data);
        if (session) HandleDisconnect(*session, event.data);
        break;
    }
    case ENET_EVENT_TYPE_NONE: break;
    }
}

void RoomHost::HandleConnect(ENetEvent& event) {
    // Acts once the free slots are down to the reserve. With 100 connections and 10 reserved, 89
    // sessions leave 11 free and nothing happens; 90 leave 10 and one roomless session is closed.
    // The min keeps the unsigned subtraction from wrapping.
    if (config_.maxConnections - std::min(sessions_.size(), config_.maxConnections) <= config_.reservedConnections)
        MakeWay();
    auto session = std::make_unique<ServerSession>();
    session->peer = event.peer;
    session->playerId = nextPlayerId_++;
    session->address = AddressText(event.peer->address);
    session->connectedAt = Now();
    // Interested in all groups until an InterestMsg narrows it, so a client that never sends one
    // misses no state.
    session->interest.set();
    session->messages = RateLimiter(config_.messagesPerSecond, config_.messageBurst);
    session->bytes = RateLimiter(config_.bytesPerSecond, config_.byteBurst);
    TunePeer(event.peer, config_.peerTimeoutMs);
    // The plain pointers are stored before the unique_ptr is moved into sessions_. The session
    // itself stays where it is on the heap, so they remain valid until Forget erases it.
    event.peer->data = session.get();
    players_[session->playerId] = session.get();
    sessions_.emplace(event.peer, std::move(session));
    connections_ = sessions_.size();
}

// Counts and charges the message, decodes it, and passes it on only if the session has said hello
// or this is its hello. Each violation ends in Drop, which leaves the session alive, so it is
// still fine to return through code that refers to s.
void RoomHost::HandleReceive(ServerSession& s, std::span<const uint8_t> bytes) {
    ++messagesIn_;
    bytesIn_ += bytes.size();
    const double now = Now();
    // The allowance is charged before decoding, so a flood costs us as little as possible.
    if (!s.messages.Take(1, now)) {
        Drop(s, ErrorCode::RateLimited,
             "more than " + std::to_string(int(config_.messagesPerSecond)) + " messages per second");
        return;
    }
    if (!s.bytes.Take(double(bytes.size()), now)) {
        Drop(s, ErrorCode::RateLimited, "more than " + std::to_string(int(config_.bytesPerSecond)) + " bytes per second");
        return;
    }
    std::string error;
    // Most of what arrives is state: read in place, not decoded into a message of its own.
    if (IsStateMessage(bytes)) {
        const std::optional<StateFields> state = DecodeStateMessage(bytes, error);
        if (!state) Drop(s, ErrorCode::Malformed, "malformed message: " + error);
        else if (!s.welcomed) Drop(s, ErrorCode::Unauthorised, "state before hello");
        else OnState(s, *state);
        return;
    }
    std::optional<ClientMessage> message = DecodeClientMessage(bytes, error);
    if (!message) {
        Drop(s, ErrorCode::Malformed, "malformed message: " + error);
        return;
    }
    if (!s.welcomed && !std::holds_alternative<HelloMsg>(*message)) {
        Drop(s, ErrorCode::Unauthorised, std::string(MessageName(*message)) + " before hello");
        return;
    }
    // Picks the OnMessage overload from the type held by the variant, so each alternative of
    // ClientMessage needs an overload to compile.
    std::visit([this, &s](const auto& m) { OnMessage(s, m); }, *message);
}

// A dropping session left its room in Drop, so only the unlinking remains. Otherwise the client's
// own code tells a wish to leave from a lost connection: only a lost one, in a room and with a
// grace time configured, keeps its place. Any data other than ClientLeaving counts as timed out.
void RoomHost::HandleDisconnect(ServerSession& s, uint32_t data) {
    if (!s.dropping) {
        const bool leaving = data == uint32_t(ErrorCode::ClientLeaving);
        Log::Info("Room server: " + s.Describe() + (leaving ? " disconnected" : " timed out"));
        if (!leaving && s.room && config_.rejoinGraceMs > 0) Hold(s);
        else LeaveRoom(s, leaving ? LeaveReason::Disconnected : LeaveReason::TimedOut);
    }
    Forget(s);
}

void RoomHost::MakeWay() {
    // Waiting since it connected, or since its hello left it (or its last room did): a player
    // between two rooms has only just started waiting, and is never the one to go.
    auto waitingSince = [](const ServerSession& s) { return s.welcomed ? s.roomlessSince : s.connectedAt; };
    ServerSession* oldest = nullptr;
    for (auto& [peer, session] : sessions_) {
        // Players in a room are never closed for a newcomer. If each session is in a room or
        // already dropping, nobody goes and the new connection uses up part of the reserve.
        if (session->room || session->dropping) continue;
        if (!oldest || waitingSince(*session) < waitingSince(*oldest)) oldest = session.get();
    }
    if (!oldest) return;
    ++drops_;
    Warn("Room server: closed " + oldest->Describe() + " to make way for a new connection (" +
                 std::to_string(sessions_.size()) + " connected, in no room for " +
                 std::to_string(int(Now() - waitingSince(*oldest))) + " s)");
    // At once: the slot is needed now, not when a goodbye has been acknowledged.
    ENetPeer* peer = oldest->peer;
    // enet_peer_disconnect_now raises no disconnect event on this side, so the session has to be
    // forgotten by hand. The peer was copied above because Forget destroys the session that holds
    // it.
    Forget(*oldest);
    enet_peer_disconnect_now(peer, uint32_t(ErrorCode::Timeout));
}

namespace {
// Counts up to `limit` + 1 and stops: a long list costs no more than a short one.
size_t CountUpTo(ENetList& list, size_t limit) {
    // With a limit of 3, a list of ten stops at 4, which is enough to tell that the limit was
    // passed.
    size_t n = 0;
    for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list) && n <= limit; it = enet_list_next(it))
        ++n;
    return n;
}
} // namespace

// Adds up what waits on all channels and stops as soon as the limit is passed. With a limit of 100
// and 60 found so far, the next list is counted to 41 at most, giving 101. Each subtraction comes
// after a check that waiting <= limit, so it cannot wrap.
bool RoomHost::HoldsTooMuch(ENetPeer& peer) const {
    const size_t limit = config_.maxWaitingMessagesPerClient;
    size_t waiting = 0;
    for (size_t c = 0; c < peer.channelCount && waiting <= limit; ++c) {
        waiting += CountUpTo(peer.channels[c].incomingReliableCommands, limit - waiting);
        if (waiting <= limit) waiting += CountUpTo(peer.channels[c].incomingUnreliableCommands, limit - waiting);
    }
    return waiting > limit;
}

// Harsher than Drop: no ErrorMsg and no second to say goodbye in, and s no longer exists on
// return. It also applies to sessions already dropping, which can still be holding messages back.
void RoomHost::CutOff(ServerSession& s) {
    ++drops_;
    Warn("Room server: cut off " + s.Describe() + ": more than " + std::to_string(config_.maxWaitingMessagesPerClient) +
         " messages waiting behind one that never came");
    ENetPeer* peer = s.peer;
    if (!s.dropping) LeaveRoom(s, LeaveReason::Dropped);
    Forget(s);
    // At once, and with what it queued: waiting for a goodbye would keep it all.
    enet_peer_disconnect_now(peer, uint32_t(ErrorCode::Malformed));
}

// Unlinks the session from its room, its peer and players_, then destroys it. Callers that still
// need the peer must copy it first, and must not touch s afterwards. The ENet connection itself is
// left to the caller.
void RoomHost::Forget(ServerSession& s) {
    // Every way out leaves the room first; this keeps the room from holding a session that is gone.
    if (s.room) LeaveRoom(s, LeaveReason::Dropped);
    ENetPeer* peer = s.peer;
    // Housekeeping and HandleEvent take a null here to mean "no session"; left in place, the
    // pointer would lead them to a destroyed one.
    peer->data = nullptr;
    // A player that came back on a new connection has that one under its id by now.
    if (auto it = players_.find(s.playerId); it != players_.end() && it->second == &s) players_.erase(it);
    sessions_.erase(peer); // s is gone from here on
    connections_ = sessions_.size();
}

// Looks first and acts afterwards. Each session lands in at most one list, because those in `held`
// are skipped by the second loop and its tests exclude each other. That matters since CutOff and
// Forget destroy sessions, and a second list would then hold a dangling pointer.
void RoomHost::Housekeeping(double now) {
    lastHousekeeping_ = now;
    std::vector<ServerSession*> held, expired, silent, roomless;
    const size_t slots = host_->peerCount;
    // What a client holds back grows with every packet it sends, so every slot is looked at each
    // time; it costs a few pointer compares for a client with nothing waiting.
    for (size_t i = 0; i < slots; ++i) {
        ENetPeer& peer = host_->peers[i];
        if (peer.data && HoldsTooMuch(peer)) held.push_back(static_cast<ServerSession*>(peer.data));
    }
    // Rounded up, so that ten rounds cover all slots: 25 slots give 3 a round, and the tenth round
    // has wrapped past the end. nextHousekept_ remembers where to go on.
    for (size_t n = (slots + kHousekeepingSlices - 1) / kHousekeepingSlices; n > 0; --n) {
        ENetPeer& peer = host_->peers[nextHousekept_];
        nextHousekept_ = (nextHousekept_ + 1) % slots;
        auto* session = static_cast<ServerSession*>(peer.data);
        if (!session || std::find(held.begin(), held.end(), session) != held.end()) continue;
        if (session->dropping) {
            if (now >= session->dropDeadline) expired.push_back(session);
        } else if (!session->welcomed) {
            if (now - session->connectedAt > config_.helloTimeoutMs / 1000.0) silent.push_back(session);
        } else if (!session->room && now - session->roomlessSince > config_.roomTimeoutMs / 1000.0) {
            roomless.push_back(session);
        }
    }
    for (ServerSession* s : held) CutOff(*s);
    for (ServerSession* s : silent)
        Drop(*s, ErrorCode::Unauthorised, "no hello within " + std::to_string(config_.helloTimeoutMs) + " ms");
    for (ServerSession* s : roomless)
        Drop(*s, ErrorCode::Timeout, "in no room for " + std::to_string(config_.roomTimeoutMs / 1000) + " s");
    for (ServerSession* s : expired) {
        // It never acknowledged the goodbye; cut it without waiting for ENet's timeout.
        ENetPeer* peer = s->peer;
        // Forgotten before the reset, which raises no event and tells the other side nothing.
        Forget(*s);
        enet_peer_reset(peer);
    }
    ReleaseHeld(now);
    // Refreshed here for FillStats, whatever path rooms and views were last changed by.
    rooms_ = directory_.RoomCount();
    views_ = directory_.ViewCount();
    if (now - lastHeldBackReport_ >= 1.0) {
        lastHeldBackReport_ = now;
        if (const uint64_t held = warnings_.TakeHeldBack())
            Log::Warning("Room server: " + std::to_string(held) + " more warnings like the ones above were not logged");
    }
}

// All callers share one allowance, so a flood of bad clients cannot fill the log. Housekeeping
// reports, at most once a second, how many lines were held back.
void RoomHost::Warn(const std::string& line) {
    if (warnings_.Take(Now())) Log::Warning(line);
}

// Says why, leaves the room and closes politely. The error is queued before
// enet_peer_disconnect_later, which lets queued packets out before it disconnects. The session
// lives on, marked as dropping, until ENet reports the disconnect or Housekeeping finds the
// deadline passed, so callers may still use s after this. A second Drop does nothing.
void RoomHost::Drop(ServerSession& s, ErrorCode code, const std::string& reason) {
    if (s.dropping) return;
    ++drops_;
    // Reasons quote what the client sent.
    Warn("Room server: dropped " + s.Describe() + ": " + EscapeForLog(reason));
    Send(s, ErrorMsg{code, reason});
    LeaveRoom(s, LeaveReason::Dropped);
    s.dropping = true;
    s.dropDeadline = Now() + 1.0;
    enet_peer_disconnect_later(s.peer, uint32_t(code));
}

// Sending ------------------------------------------------------------------------------------

ENetPacket* RoomHost::NewPacket(std::span<const uint8_t> bytes, bool state) {
    // State goes unreliably, since the next one replaces a lost one; the rest has to arrive. ENet
    // copies the bytes here, so the caller's buffer can be reused at once.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), state ? 0 : ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return nullptr;
    ++packetsMade_;
    ++packetsHeld_;
    // ENet's callback is a plain function pointer that can capture nothing, so the counter's
    // address travels in the packet. It runs whenever the packet is freed, sent or not, which
    // makes packetsHeld_ the number still alive.
    packet->userData = &packetsHeld_;
    packet->freeCallback = [](ENetPacket* p) { --*static_cast<std::atomic<uint64_t>*>(p->userData); };
    return packet;
}

void RoomHost::Send(ServerSession& s, const ServerMessage& message) {
    const std::vector<uint8_t> bytes = Encode(message);
    const bool state = std::holds_alternative<StateRelayMsg>(message);
    ENetPacket* packet = NewPacket(bytes, state);
    if (!packet) return;
    // A successful send hands the packet over to ENet. After a failed one it is still ours to
    // free.
    if (enet_peer_send(s.peer, state ? kStateChannel : kReliableChannel, packet) != 0) enet_packet_destroy(packet);
    else ++messagesOut_;
}

void RoomHost::SendToRoom(const ServerRoom& room, const ServerMessage& message, uint32_t except, int group) {
    SendToRoom(room, Encode(message), std::holds_alternative<StateRelayMsg>(message), except, group);
}

// Makes one packet for the whole room, queued on each member that should get it, rather than a
// copy for each. `except` names a player to leave out, and a negative group turns off the interest
// filter. Players whose place is held have no session here, so nothing is sent to them.
void RoomHost::SendToRoom(const ServerRoom& room, std::span<const uint8_t> bytes, bool state, uint32_t except,
                          int group) {
    ENetPacket* packet = NewPacket(bytes, state);
    if (!packet) return;
    for (ServerSession* member : room.sessions) {
        if (member->playerId == except || member->dropping) continue;
        if (group >= 0 && !member->interest.test(size_t(group))) continue;
        if (enet_peer_send(member->peer, state ? kStateChannel : kReliableChannel, packet) == 0) ++messagesOut_;
    }
    // ENet frees a packet once every peer it was queued on has sent it; one nobody took is ours.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// Null for a player whose place is merely held, as well as for an unknown id.
ServerSession* RoomHost::SessionOf(uint32_t playerId) {
    auto it = players_.find(playerId);
    return it == players_.end() ? nullptr : it->second;
}

// Lobbies and rooms --------------------------------------------------------------------------

void RoomHost::OnMessage(ServerSession& s, const HelloMsg& m) {
    if (s.welcomed) {
        Drop(s, ErrorCode::Unauthorised, "second hello");
        return;
    }
    // Checked before the remote calls, so a client of another protocol version is told about the
    // version and not about its call list.
    if (m.version != kProtocolVersion) {
        Drop(s, ErrorCode::VersionMismatch,
             "protocol version " + std::to_string(m.version) + ", this server speaks " +
                 std::to_string(kProtocolVersion));
        return;
    }
    if (m.rpcFingerprint != config_.rpcs.Fingerprint()) {
        Drop(s, ErrorCode::RpcCatalogMismatch, "its list of remote calls differs from the server's");
        return;
    }
    s.name = SanitiseDisplayText(m.playerName, kMaxPlayerNameBytes, Blanks::Keep);
    // Covers both a client that sent no name and one whose name had nothing left after cleaning:
    // player 7 becomes "Player 7".
    if (s.name.empty()) s.name = "Player " + std::to_string(s.playerId);
    // From here on other messages are accepted, and the time allowed without a room starts to
    // count.
    s.welcomed = true;
    s.roomlessSince = Now();
    // From the system's entropy, not a seeded generator: a player who saw its own keys must not
    // be able to work out anyone else's.
    std::random_device entropy;
    // Each draw gives 32 bits. The first is shifted into the upper half and the second fills the
    // lower. RejoinMsg has to bring this key back to get the place.
    s.rejoinKey = (uint64_t(entropy()) << 32) ^ entropy();
    Log::Info("Room server: " + s.Describe() + " connected");
    Send(s, WelcomeMsg{s.playerId, s.name, s.rejoinKey});
}

void RoomHost::OnMessage(ServerSession& s, const JoinLobbyMsg& m) {
    // The name is cleaned before it is compared with empty, so a name that cleaning leaves blank
    // ends up in the default lobby too.
    std::string lobby = SanitiseDisplayText(m.lobby, kMaxLobbyNameBytes);
    if (lobby.empty()) lobby = kDefaultLobby;
    // A room belongs to one lobby, so the session leaves it before changing lobby, and hears of
    // that before JoinedLobbyMsg.
    if (s.room) {
        LeaveRoom(s, LeaveReason::Left);
        Send(s, LeftRoomMsg{});
    }
    s.inLobby = true;
    s.lobby = lobby;
    Log::Info("Room server: " + s.Describe() + " joined lobby '" + lobby + "'");
    Send(s, JoinedLobbyMsg{lobby});
}

// When this returns false the client has had its answer and the caller just returns. When true,
// the session is in a lobby and in no room, which JoinRoom relies on. The old room is left at this
// point, even if the request then finds no new one.
bool RoomHost::ReadyForARoom(ServerSession& s, const char* asking) {
    if (!s.inLobby) {
        Send(s, ErrorMsg{ErrorCode::NotInLobby, std::string("join a lobby before ") + asking});
        return false;
    }
    if (s.room) {
        LeaveRoom(s, LeaveReason::Left);
        Send(s, LeftRoomMsg{});
    }
    return true;
}

void RoomHost::OnMessage(ServerSession& s, const JoinRandomRoomMsg& m) {
    if (!ReadyForARoom(s, "asking for a room")) return;
    ServerRoom* room = directory_.FindRandom(s.lobby);
    if (shared_ && !m.here) {
        // The fullest room of the lobby on any server, so players gather across servers as
        // they do on one; a tie stays here.
        const std::vector<ListedRoom> elsewhere = shared_->OpenRooms(s.lobby);
        const ListedRoom* best = nullptr;
        for (const ListedRoom& r : elsewhere)
            if (!best || r.players > best->players) best = &r;
        // Only a strictly fuller room is worth a move: 5 players elsewhere against 3 here
        // redirects, 3 against 3 stays. With no open room here, any open one elsewhere wins.
        if (best && (!room || best->players > room->players.size())) {
            Redirect(s, best->host, best->port, best->name);
            return;
        }
    }
    if (room) JoinRoom(s, *room);
    else if (m.orCreate) CreateFor(s, 0, m.here);
    else Send(s, ErrorMsg{ErrorCode::NoRoomAvailable, "no room with space in lobby '" + s.lobby + "'"});
}

void RoomHost::OnMessage(ServerSession& s, const CreateRoomMsg& m) {
    if (!ReadyForARoom(s, "creating a room")) return;
    CreateFor(s, m.maxPlayers, m.here);
}

// Redirects to a less busy server if there is one, unless `here` asks for this one; otherwise
// creates the room and joins it.
void RoomHost::CreateFor(ServerSession& s, uint8_t maxPlayers, bool here) {
    if (shared_ && !here) {
        // New rooms go to the server with the fewest players.
        const size_t mine = PlayersInRooms();
        const std::vector<ListedServer> servers = shared_->Servers();
        const ListedServer* least = nullptr;
        for (const ListedServer& server : servers)
            if (server.tag != directory_.InstanceTag() && server.players < mine &&
                (!least || server.players < least->players))
                least = &server;
        if (least) {
            Redirect(s, least->host, least->port, "");
            return;
        }
    }
    // A client may ask for less than the configured size but not for more: 0 gives the configured
    // 8, 4 gives 4, 20 gives 8. The constructor keeps the configured size at 1 or more, so a room
    // is never full before its creator joins.
    const size_t size = maxPlayers == 0 ? config_.maxPlayersPerRoom
                                        : std::min<size_t>(maxPlayers, config_.maxPlayersPerRoom);
    ServerRoom& room = directory_.Create(s.lobby, size);
    Log::Info("Room server: " + s.Describe() + " created room '" + room.name + "' in lobby '" + s.lobby + "'");
    JoinRoom(s, room);
}

void RoomHost::OnMessage(ServerSession& s, const LeaveRoomMsg&) {
    LeaveRoom(s, LeaveReason::Left);
    // Answered even when it was in no room: the client waits for this before trusting what
    // follows to belong to its next room.
    Send(s, LeftRoomMsg{});
}

// The session must be in no room. It is added first, so the member list it receives includes
// itself. It then gets the room before the views in it, and only after that do the others hear of
// it.
void RoomHost::JoinRoom(ServerSession& s, ServerRoom& room) {
    directory_.AddPlayer(room, s.playerId);
    room.sessions.push_back(&s);
    s.room = &room;
    Send(s, JoinedRoomMsg{room.name, uint8_t(room.maxPlayers), MembersOf(room)});
    IntroduceViews(s, room);
    SendToRoom(room, PlayerJoinedMsg{InfoOf(s)}, s.playerId);
    Log::Info("Room server: " + s.Describe() + " joined room '" + room.name + "' (" +
              std::to_string(room.players.size()) + "/" + std::to_string(room.maxPlayers) + ")");
    rooms_ = directory_.RoomCount();
    Touched(room);
    SendOtherServers(s);
}

std::vector<PlayerInfo> RoomHost::MembersOf(const ServerRoom& room) const {
    std::vector<PlayerInfo> members;
    // Goes by player ids rather than sessions, so players whose place is being held are listed
    // too.
    for (uint32_t id : room.players) members.push_back(InfoOfPlayer(id));
    return members;
}

// Sends all views, including those of held players. After a rejoin that includes the returning
// player's own, which is how it gets them back.
void RoomHost::IntroduceViews(ServerSession& s, const ServerRoom& room) {
    // A late joiner meets every live view where it is now.
    for (const auto& [id, view] : room.views)
        Send(s, ViewSpawnedMsg{view.id, InfoOfPlayer(view.ownerId), view.resource, view.position, view.rotation,
                               view.group, view.stateTime, view.state});
}

// A live session comes first, then a held place. If neither knows the id, the name stays empty but
// the id is still right.
PlayerInfo RoomHost::InfoOfPlayer(uint32_t playerId) const {
    if (auto it = players_.find(playerId); it != players_.end()) return InfoOf(*it->second);
    if (auto it = held_.find(playerId); it != held_.end()) return {playerId, it->second.name};
    return {playerId, {}};
}

// Takes the session out before the room is told, so none of the messages that follow are queued
// for it. With s.room cleared, a second call returns at once, which lets Forget call this as a
// last resort. The view count goes to 0 because the directory removes the player's views with it.
void RoomHost::LeaveRoom(ServerSession& s, LeaveReason reason) {
    ServerRoom* room = s.room;
    if (!room) return;
    s.room = nullptr;
    s.roomlessSince = Now();
    s.viewCount = 0;
    std::erase(room->sessions, &s);
    Log::Info("Room server: " + s.Describe() + " left room '" + room->name + "' (" + LeaveReasonName(reason) + ")");
    RemoveFromRoom(*room, InfoOf(s), reason);
}

void RoomHost::RemoveFromRoom(ServerRoom& room, const PlayerInfo& player, LeaveReason reason) {
    Touched(room); // before it may go
    // RemovePlayer destroys the room when its last player goes, so the name is copied and the room
    // looked up again by it. From here on `room` may be dangling.
    const std::string roomName = room.name;
    std::vector<uint32_t> removed;
    directory_.RemovePlayer(room, player.id, removed);
    if (ServerRoom* still = directory_.Find(roomName)) {
        // The views go before their owner, so clients still know the player when its views
        // disappear.
        for (uint32_t viewId : removed) SendToRoom(*still, ViewDestroyedMsg{viewId}, player.id);
        SendToRoom(*still, PlayerLeftMsg{player, reason}, player.id);
    }
    rooms_ = directory_.RoomCount();
    views_ = directory_.ViewCount();
}

// Dropped connections and rejoins ------------------------------------------------------------

void RoomHost::Hold(ServerSession& s) {
    // Only the session leaves. The id stays in room->players and its views stay in the room, so
    // the place remains taken and the others are told nothing. Clearing s.room keeps the Forget
    // that follows from removing the player after all.
    ServerRoom* room = s.room;
    std::erase(room->sessions, &s);
    s.room = nullptr;
    held_[s.playerId] = HeldPlayer{room->name, s.rejoinKey, s.name, Now() + config_.rejoinGraceMs / 1000.0};
    Log::Info("Room server: " + s.Describe() + " keeps its place in room '" + room->name + "' for " +
              std::to_string(config_.rejoinGraceMs) + " ms");
}

void RoomHost::ReleaseHeld(double now) {
    // The ids are collected first, because erasing from held_ while looping over it would
    // invalidate the iterator.
    std::vector<uint32_t> expired;
    for (const auto& [id, held] : held_)
        if (now >= held.until) expired.push_back(id);
    for (uint32_t id : expired) {
        // Moved out before the entry is erased, since the room and name are still needed for the
        // messages below.
        const HeldPlayer held = std::move(held_[id]);
        held_.erase(id);
        Log::Info("Room server: player " + std::to_string(id) + " did not come back to room '" + held.room + "'");
        if (ServerRoom* room = directory_.Find(held.room)) RemoveFromRoom(*room, {id, held.name}, LeaveReason::TimedOut);
    }
}

void RoomHost::OnMessage(ServerSession& s, const RejoinMsg& m) {
    ServerRoom* room = directory_.Find(m.room);
    auto held = held_.find(m.playerId);
    ServerSession* old = SessionOf(m.playerId);
    // The player id, the room and the key all have to match; knowing the id alone, which the other
    // members see, is not enough.
    const bool wasHeld = room && held != held_.end() && held->second.room == m.room &&
                         held->second.rejoinKey == m.rejoinKey;
    // Its old connection may not have timed out here yet (a phone that moved from Wi-Fi to mobile
    // data notices before we do): the new one takes its place.
    const bool replaces = !wasHeld && room && old && old != &s && old->room == room && old->rejoinKey == m.rejoinKey;
    // A refusal answers without dropping the connection, so the client can go on to join a room in
    // the usual way.
    if (s.room || !(wasHeld || replaces)) {
        Log::Info("Room server: " + s.Describe() + " cannot rejoin room '" + EscapeForLog(m.room) + "' as player " +
                  std::to_string(m.playerId));
        Send(s, ErrorMsg{ErrorCode::RejoinRefused, "no place is held in room '" + m.room + "'"});
        return;
    }
    // Copied before the held entry or the old session, whichever it comes from, is destroyed
    // below.
    std::string name = wasHeld ? held->second.name : old->name;
    if (wasHeld) held_.erase(held);
    if (replaces) {
        // The old session is taken out of the room by hand and its room cleared before Forget,
        // which would otherwise call LeaveRoom, destroy the player's views and announce that it
        // left.
        ENetPeer* oldPeer = old->peer;
        std::erase(room->sessions, old);
        old->room = nullptr;
        old->dropping = true;
        Forget(*old);
        enet_peer_reset(oldPeer);
    }
    // The id given to this connection when it connected is dropped in favour of the old one, so
    // that views and members in the room refer to this session again.
    players_.erase(s.playerId);
    s.playerId = m.playerId;
    s.name = std::move(name);
    s.rejoinKey = m.rejoinKey;
    players_[s.playerId] = &s;
    s.inLobby = true;
    s.lobby = room->lobby;
    s.room = room;
    room->sessions.push_back(&s);
    // Counted afresh, because a new session starts at 0 and the limit in SpawnMsg has to include
    // the views it got back.
    s.viewCount = size_t(std::count_if(room->views.begin(), room->views.end(),
                                       [&](const auto& v) { return v.second.ownerId == s.playerId; }));
    Send(s, RejoinedMsg{s.playerId, room->name, uint8_t(room->maxPlayers), MembersOf(*room)});
    IntroduceViews(s, *room);
    // Tells the client that the views sent just before were all there were. The other members get
    // no message, since they were never told that it had gone.
    Send(s, RoomCaughtUpMsg{});
    SendOtherServers(s);
    Log::Info("Room server: " + s.Describe() + " rejoined room '" + room->name + "' with " +
              std::to_string(s.viewCount) + " views");
}

void RoomHost::OnMessage(ServerSession& s, const JoinNamedRoomMsg& m) {
    if (!ReadyForARoom(s, "asking for a room")) return;
    ServerRoom* room = directory_.Find(m.room);
    if (!room && shared_) {
        // Asked of the wrong server: sent to the one that holds it.
        const std::optional<ListedRoom> there = shared_->FindRoom(m.room, s.lobby);
        // Our own entry is skipped because the lookup above has just shown the room is not here;
        // following it would send the client back to this server.
        if (there && there->server != directory_.InstanceTag() && there->players < there->capacity) {
            Redirect(s, there->host, there->port, there->name);
            return;
        }
    }
    // A room in another lobby gets the same answer as one that is missing or full.
    if (!room || room->lobby != s.lobby || room->IsFull()) {
        Send(s, ErrorMsg{ErrorCode::NoRoomAvailable, "room '" + m.room + "' is full or gone"});
        return;
    }
    JoinRoom(s, *room);
}

// Only tells the client where to go; an empty room name means "create one there". The session
// stays connected, in no room, until the client leaves or the room timeout ends it.
void RoomHost::Redirect(ServerSession& s, const std::string& host, uint16_t port, const std::string& room) {
    // The room's name and host may come from the directory: outside input, escaped for the log.
    Log::Info("Room server: sent " + s.Describe() + " to " +
              (room.empty() ? "create a room" : "room '" + EscapeForLog(room) + "'") + " on " + EscapeForLog(host) + ":" +
              std::to_string(port));
    Send(s, RedirectMsg{host, port, room});
}

// The shared directory -----------------------------------------------------------------------

size_t RoomHost::PlayersInRooms() const {
    // Held players count, as they still take a place, while connected players in no room do not.
    size_t players = 0;
    for (const ServerRoom* room : directory_.Rooms()) players += room->players.size();
    return players;
}

void RoomHost::SendOtherServers(ServerSession& s) {
    if (!shared_) return;
    OtherServersMsg others;
    for (const ListedServer& server : shared_->Servers())
        if (server.tag != directory_.InstanceTag() && others.servers.size() < kMaxOtherServers)
            others.servers.push_back({server.host, server.port});
    if (!others.servers.empty()) Send(s, others);
}

void RoomHost::Touched(const ServerRoom& room) {
    // The lobby is stored along with the name because the room may be gone by the time this is
    // published. Several changes to one room before then become a single entry.
    if (shared_) touchedRooms_[room.name] = room.lobby;
}

void RoomHost::PublishRooms(double now) {
    const auto listed = [](const ServerRoom& room) {
        return ListedRoom{room.name, room.lobby, {}, {}, 0, room.players.size(), room.maxPlayers};
    };
    // Each heartbeat sends the full list. In between, only rooms touched since the last Pump are
    // sent, and nothing at all if there were none.
    if (now >= nextPublish_) {
        nextPublish_ = now + shared_->Settings().heartbeatMs / 1000.0;
        std::vector<ListedRoom> rooms;
        for (const ServerRoom* room : directory_.Rooms()) rooms.push_back(listed(*room));
        shared_->Publish(rooms, PlayersInRooms());
    } else if (!touchedRooms_.empty()) {
        std::vector<ListedRoom> changed;
        std::vector<std::pair<std::string, std::string>> closed;
        for (const auto& [name, lobby] : touchedRooms_) {
            // A touched room that can no longer be found has closed, and is reported by the lobby
            // and name noted earlier.
            if (const ServerRoom* room = directory_.Find(name)) changed.push_back(listed(*room));
            else closed.emplace_back(lobby, name);
        }
        shared_->Update(changed, closed, PlayersInRooms());
    }
    // Emptied after a full list too, since that already holds the present state of the rooms.
    touchedRooms_.clear();
}

// Views --------------------------------------------------------------------------------------

ServerView* RoomHost::ViewFor(ServerSession& s, uint32_t viewId, const char* what) {
    // Finds a view the session may speak about, or returns null. An id that was issued but is gone
    // is ignored, since the message may have crossed with its destruction; an id never issued, or
    // a view in another room, drops the client. A view that is returned is in s.room, so callers
    // may use *s.room, but they still check the owner themselves where it matters.
    RoomDirectory::ViewPlace place = directory_.FindView(viewId);
    if (!place.view) {
        if (!directory_.WasIssued(viewId))
            Drop(s, ErrorCode::Unauthorised, std::string(what) + " for view " + std::to_string(viewId) +
                                                 ", which never existed");
        return nullptr;
    }
    if (place.room != s.room) {
        Drop(s, ErrorCode::Unauthorised, std::string(what) + " for view " + std::to_string(viewId) +
                                             " in a room it is not in");
        return nullptr;
    }
    return place.view;
}

void RoomHost::OnMessage(ServerSession& s, const SpawnMsg& m) {
    if (!s.room) {
        Drop(s, ErrorCode::NotInRoom, "spawn outside a room");
        return;
    }
    if (s.viewCount >= config_.maxViewsPerPlayer) {
        Drop(s, ErrorCode::TooManyViews, "more than " + std::to_string(config_.maxViewsPerPlayer) + " views");
        return;
    }
    // Filled by position, so the order has to follow the fields of ServerView. The spawn position
    // is given twice: the second is knownPosition, which UpdatePosition replaces if the first
    // state can be read.
    ServerView view{directory_.NextViewId(), s.playerId, m.resource, m.position, m.rotation, m.group,
                    m.stateTime, m.state, m.position, RateLimiter(config_.damageHitsPerSecond, config_.damageHitBurst)};
    UpdatePosition(view);
    ServerView& added = directory_.AddView(*s.room, std::move(view));
    ++s.viewCount;
    views_ = directory_.ViewCount();
    // The spawner already has the view and only needs its id, matched by its own token. The others
    // get the full view whatever their interest, as no group is passed.
    Send(s, SpawnAcceptedMsg{m.token, added.id});
    SendToRoom(*s.room, ViewSpawnedMsg{added.id, InfoOf(s), added.resource, added.position, added.rotation,
                                       added.group, added.stateTime, added.state},
               s.playerId);
}

// State from the network is caught earlier in HandleReceive; this overload completes the set
// std::visit needs and shares the same handling.
void RoomHost::OnMessage(ServerSession& s, const StateMsg& m) { OnState(s, {m.viewId, m.stateTime, m.state}); }

// Only the owner may move a view. The state is stored as well as relayed, because it is what a
// later joiner is shown. The relay goes to the others in the view's group, unreliably.
void RoomHost::OnState(ServerSession& s, const StateFields& m) {
    ServerView* view = ViewFor(s, m.viewId, "state");
    if (!view) return;
    if (view->ownerId != s.playerId) {
        Drop(s, ErrorCode::Unauthorised,
             "state for view " + std::to_string(m.viewId) + " of player " + std::to_string(view->ownerId));
        return;
    }
    view->stateTime = m.stateTime;
    view->state.assign(m.state.begin(), m.state.end()); // the same size each time: no allocation
    UpdatePosition(*view);
    // Written into a buffer kept between calls. The next state overwrites it, which is fine
    // because the packet takes its own copy.
    EncodeStateRelay(m, relay_);
    SendToRoom(*s.room, relay_.Data(), true, s.playerId, view->group);
}

void RoomHost::OnMessage(ServerSession& s, const RpcMsg& m) {
    // Name and arguments are checked before either is used, and a failure drops the client. A
    // damage call that is refused further down is only ignored, since an honest player can be out
    // of reach or one hit too many. Views of other players are accepted as targets.
    const std::string problem = config_.rpcs.Check(m.name, m.args);
    if (!problem.empty()) {
        Drop(s, ErrorCode::Unauthorised, problem);
        return;
    }
    ServerView* view = ViewFor(s, m.viewId, "remote call");
    if (!view) return;
    if (m.name == config_.damageCall) {
        const std::string refused = DamageRefusal(s, *view);
        if (!refused.empty()) {
            Warn("Room server: refused " + EscapeForLog(m.name) + " from " + s.Describe() + " on view " +
                         std::to_string(view->id) + ": " + refused);
            return;
        }
    }
    // Passing 0 as the exception leaves the sender in, so unless the target is Others it gets its
    // own call back.
    SendToRoom(*s.room, RpcRelayMsg{m.viewId, s.playerId, m.name, m.args},
               m.target == RpcTarget::Others ? s.playerId : 0);
}

void RoomHost::UpdatePosition(ServerView& view) const {
    // If there is no reader, no state, or a state that cannot be read, the last known position
    // stays.
    if (!config_.statePosition || view.state.empty()) return;
    if (std::optional<engine::Vec3> position = config_.statePosition(view.state)) view.knownPosition = *position;
}

// Returns the reason to refuse a hit, or an empty string to let it through. Reach is measured from
// the nearest of the sender's own views: with a reach of 50 m and views 80 m and 30 m away, 30
// counts and the hit passes. Exactly 50 m would pass too.
std::string RoomHost::DamageRefusal(const ServerSession& s, ServerView& target) {
    // Below zero means no view found yet, as a real distance cannot be negative.
    float nearest = -1;
    for (const auto& [id, view] : s.room->views) {
        if (view.ownerId != s.playerId) continue;
        const float d = engine::Distance(view.knownPosition, target.knownPosition);
        if (nearest < 0 || d < nearest) nearest = d;
    }
    if (nearest < 0) return "it has no car in the room";
    if (nearest > config_.damageReachMetres) {
        char text[96];
        std::snprintf(text, sizeof text, "its nearest car is %.0f m away, more than %.0f m", double(nearest),
                      double(config_.damageReachMetres));
        return text;
    }
    // Checked last because Take uses up allowance: hits refused for distance must not count
    // against what the target can take.
    if (!target.hitsTaken.Take(1, Now())) return "more hits on that car than it can take per second";
    return {};
}

void RoomHost::OnMessage(ServerSession& s, const DestroyMsg& m) {
    ServerView* view = ViewFor(s, m.viewId, "destroy");
    if (!view) return;
    if (view->ownerId != s.playerId) {
        Drop(s, ErrorCode::Unauthorised,
             "destroy of view " + std::to_string(m.viewId) + " of player " + std::to_string(view->ownerId));
        return;
    }
    // Destroys what `view` points to, so from here on only the id in the message is used.
    directory_.RemoveView(m.viewId);
    // The count is unsigned, so going below zero would wrap and block further spawns.
    if (s.viewCount > 0) --s.viewCount;
    views_ = directory_.ViewCount();
    SendToRoom(*s.room, ViewDestroyedMsg{m.viewId}, s.playerId);
}

void RoomHost::OnMessage(ServerSession& s, const InterestMsg& m) {
    // Replaces the earlier choice instead of adding to it, and group 0 always stays on: after
    // groups 1 and 2, a message with only 3 leaves 0 and 3.
    s.interest.reset();
    s.interest.set(0);
    for (uint8_t g : m.groups) s.interest.set(g);
}

} // namespace platform::net
