/*
 * Keeps one client's link to a room server over ENet and mirrors the room it is in. Poll drives
 * it: ENet events go through HandleEvent to the OnServer overloads, which update players_ and
 * views_ before they call the listener, while requests such as Spawn check their input and queue a
 * packet. When a redirect or a lost connection makes the client open another one, resume_ holds
 * what to ask for there and Resume sends it right behind the hello. Until that ends in a room, the
 * listener's welcome and lobby calls are held back.
 */
#include "platform/net/NetClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/PeerTuning.h"
#include "platform/net/TextRules.h"

namespace platform::net {

using engine::Log;

const char* DisconnectReasonName(DisconnectInfo::Reason reason) {
    switch (reason) {
    case DisconnectInfo::Reason::ClientClosed: return "closed by this client";
    case DisconnectInfo::Reason::ConnectFailed: return "could not connect";
    case DisconnectInfo::Reason::ConnectionLost: return "connection lost";
    case DisconnectInfo::Reason::ServerClosed: return "server closed";
    case DisconnectInfo::Reason::Kicked: return "dropped by the server";
    case DisconnectInfo::Reason::ProtocolError: return "unreadable message from the server";
    }
    // Reached only by a value outside the enumerators above; with no default case, a compiler can
    // warn when a reason is added but not named here.
    return "disconnected";
}

NetClient::NetClient(RpcCatalog rpcs) : rpcs_(std::move(rpcs)) { enet_initialize(); }

// The host has to go before ENet is shut down, hence the order. Disconnect only stores its notice
// for the next Poll, so the listener hears nothing from a client being destroyed.
NetClient::~NetClient() {
    Disconnect();
    enet_deinitialize();
}

// The cleaned name goes out with the next hello, so a change made while connected does not reach
// the current server. The welcome then replaces it with the name the server accepted.
void NetClient::SetPlayerName(std::string_view name) { self_.name = SanitiseDisplayText(name, kMaxPlayerNameBytes, Blanks::Keep); }

namespace {

// A client follows at most this many redirects for one join; past that it takes what the
// server it is on has, so two servers with stale views of each other cannot bounce it for ever.
constexpr int kMaxHops = 3;
// Between two failed reconnect attempts.
constexpr double kRetrySeconds = 0.25;

// Monotonic, so a change of the system's wall clock neither shortens nor stretches the reconnect
// window.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// A window of 0 turns reconnecting off. The list is read when StartReconnecting builds its order,
// so a change made during a reconnect waits for the next one.
void NetClient::SetReconnect(uint32_t windowMs, std::vector<ServerAddressPort> otherServers) {
    reconnectWindowMs_ = windowMs;
    others_ = std::move(otherServers);
}

// True means an attempt is under way; success arrives later as OnConnected, after the welcome, and
// failure as OnDisconnected. A notice still waiting from an earlier Disconnect is dropped.
bool NetClient::Connect(const std::string& host, uint16_t port) {
    // Between two reconnect attempts host_ is null, so the state has to be tested as well.
    if (host_ || state_ == State::Reconnecting) {
        Log::Warning("NetClient: already connected or connecting");
        return false;
    }
    lastError_ = {};
    deferredDisconnect_.reset();
    resume_ = Ask::Nothing;
    hops_ = 0;
    stayHere_ = false;
    entry_ = {host, port};
    if (!Open(entry_)) return false;
    state_ = State::Connecting;
    return true;
}

// Leaves state_ and resume_ to the caller, so first connects, redirects and reconnect attempts can
// share it. The previous host must already be closed, as host_ is overwritten. After a failure
// host_ is null.
bool NetClient::Open(const ServerAddressPort& to) {
    ENetAddress address{};
    if (enet_address_set_host(&address, to.host.c_str()) != 0) {
        Log::Error("NetClient: cannot resolve '" + to.host + "'");
        return false;
    }
    address.port = to.port;
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) {
        Log::Error("NetClient: cannot open a socket");
        return false;
    }
    host_->maximumPacketSize = 64 * 1024;
    peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer_) {
        enet_host_destroy(host_);
        host_ = nullptr;
        Log::Error("NetClient: cannot start a connection");
        return false;
    }
    // Zero keeps ENet's own retry limit. The equal minimum and maximum drop the peer once a
    // reliable packet has gone unanswered for about timeoutMs_, however the retries are spaced.
    enet_peer_timeout(peer_, 0, timeoutMs_, timeoutMs_);
    current_ = to;
    enetConnected_ = false;
    enet_host_flush(host_);
    return true;
}

// Raises no disconnect event, so callers must update state_ themselves. The lobby and room are
// left as they are, which redirects and reconnects rely on.
void NetClient::CloseConnection() {
    if (peer_ && enetConnected_) enet_peer_disconnect_now(peer_, uint32_t(ErrorCode::ClientLeaving));
    if (host_) {
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    host_ = nullptr;
    peer_ = nullptr;
    enetConnected_ = false;
}

// The listener is told from the next Poll, so a caller is not re-entered in the middle of its own
// call. This also ends a reconnect that is waiting between attempts with no host open.
void NetClient::Disconnect() {
    if (!host_ && state_ != State::Reconnecting) return;
    Teardown();
    deferredDisconnect_ = DisconnectInfo{DisconnectInfo::Reason::ClientClosed, ErrorCode::None, "disconnected"};
}

void NetClient::Teardown() {
    CloseConnection();
    state_ = State::Disconnected;
    lobby_.clear();
    pendingLeaves_ = 0;
    joinPending_ = false;
    resume_ = Ask::Nothing;
    hops_ = 0;
    ticket_.reset();
    catchingUp_ = false;
    unconfirmed_.clear();
    ClearRoom();
}

void NetClient::ClearRoom() {
    inRoom_ = false;
    room_.clear();
    players_.clear();
    views_.clear();
    pendingSpawns_.clear();
}

void NetClient::CloseWith(DisconnectInfo info) {
    // Torn down before the listener runs, so OnDisconnected finds the client closed and may call
    // Connect from inside the callback.
    Teardown();
    Log::Warning(std::string("NetClient: ") + DisconnectReasonName(info.reason) +
                 (info.text.empty() ? "" : ": " + EscapeForLog(info.text)));
    if (listener_) listener_->OnDisconnected(info);
}

void NetClient::Poll() {
    if (deferredDisconnect_) {
        // Taken out and cleared before the call, so a Disconnect made inside the listener leaves a
        // fresh notice that is not wiped.
        DisconnectInfo info = std::move(*deferredDisconnect_);
        deferredDisconnect_.reset();
        if (listener_) listener_->OnDisconnected(info);
    }
    if (state_ == State::Reconnecting && !host_ && NowSeconds() >= nextAttemptAt_) NextReconnectAttempt();
    // Bounded so a burst of traffic cannot stall the frame; the rest waits for the next one.
    ENetEvent event;
    // A timeout of 0 does not block. host_ is tested each round because an event may close the
    // host or, after a redirect, replace it.
    for (int budget = 2000; host_ && budget > 0 && enet_host_service(host_, &event, 0) > 0; --budget)
        HandleEvent(event);
    if (host_) enet_host_flush(host_);
}

// Redirects and reconnecting -----------------------------------------------------------------

void NetClient::Resume() {
    // lobby_ outlives a redirect or a drop, and the new connection has to enter it before asking
    // for a room. On a first Connect it is empty and nothing is sent.
    if (!lobby_.empty()) Send(JoinLobbyMsg{lobby_});
    switch (resume_) {
    case Ask::Nothing: return;
    case Ask::JoinRandom:
        randomJoinPending_ = true;
        // Reconnecting, the client finds a room by itself; otherwise the game decides.
        Send(JoinRandomRoomMsg{state_ == State::Reconnecting, stayHere_});
        break;
    case Ask::JoinNamed: Send(JoinNamedRoomMsg{resumeRoom_}); break;
    case Ask::Create:
        randomJoinPending_ = false;
        if (state_ == State::Reconnecting) Send(JoinRandomRoomMsg{true, true});
        else Send(CreateRoomMsg{createSize_, true});
        break;
    case Ask::Rejoin:
        Send(RejoinMsg{ticket_->room, ticket_->playerId, ticket_->key});
        return; // not a join: its answer is a rejoin or a refusal
    }
    // A redirect is ignored unless a join is pending, so this lets the new server send the client
    // on again.
    joinPending_ = true;
}

// Drops inRoom_ but keeps views_, players_ and room_: after a rejoin the old views are compared
// with those the server sends. The listener is told once here, not for each attempt.
void NetClient::StartReconnecting(const DisconnectInfo& why) {
    lostBecause_ = why;
    if (inRoom_) ticket_ = Ticket{room_, self_.id, rejoinKey_};
    else ticket_.reset();
    // The room's own server first, where the player's place is held; then any other.
    reconnectOrder_ = {current_};
    // Skips servers already listed. With current_ A, entry_ B and others_ {A, C} the order is A,
    // B, C, and attempts 0 to 3 go to A, B, C and A.
    const auto add = [&](const ServerAddressPort& s) {
        if (std::find(reconnectOrder_.begin(), reconnectOrder_.end(), s) == reconnectOrder_.end())
            reconnectOrder_.push_back(s);
    };
    add(entry_);
    for (const ServerAddressPort& s : others_) add(s);
    for (const ServerAddressPort& s : learned_) add(s);
    CloseConnection();
    state_ = State::Reconnecting;
    reconnectUntil_ = NowSeconds() + reconnectWindowMs_ / 1000.0;
    // Zero is already past, so the next Poll makes the first attempt without waiting.
    nextAttemptAt_ = 0;
    attempts_ = 0;
    inRoom_ = false;
    joinPending_ = false;
    pendingLeaves_ = 0;
    pendingSpawns_.clear();
    Log::Warning(std::string("NetClient: ") + DisconnectReasonName(why.reason) + "; reconnecting for up to " +
                 std::to_string(reconnectWindowMs_ / 1000) + " s");
    if (listener_) listener_->OnReconnecting(why);
}

// The deadline is tested only here, with no host open, so an attempt begun just before it may
// still succeed. The ticket survives failed attempts, so the old place is asked for again until it
// is refused or a room is reached.
void NetClient::NextReconnectAttempt() {
    if (NowSeconds() >= reconnectUntil_) {
        DisconnectInfo info = lostBecause_;
        info.text = "could not get back within " + std::to_string(reconnectWindowMs_ / 1000) + " s";
        CloseWith(std::move(info));
        return;
    }
    const ServerAddressPort to = reconnectOrder_[attempts_ % reconnectOrder_.size()];
    ++attempts_;
    hops_ = 0;
    resume_ = ticket_ ? Ask::Rejoin : Ask::JoinRandom;
    if (!Open(to)) nextAttemptAt_ = NowSeconds() + kRetrySeconds;
}

// While reconnecting, a failure only schedules the next attempt. Otherwise it counts as a hop,
// which bounds the tries: a redirect failing at hops_ 1 makes it 2 and opens entry_; a second
// failure makes it 3 and opens entry_ again; a third makes it 4, over kMaxHops, and the client
// closes.
void NetClient::ConnectionAttemptFailed(const DisconnectInfo& why) {
    CloseConnection();
    // A redirect led nowhere, so until it is in a room the client asks to be placed on the server
    // it reaches.
    if (hops_ > 0) stayHere_ = true;
    if (state_ == State::Reconnecting) {
        nextAttemptAt_ = NowSeconds() + kRetrySeconds;
        return;
    }
    // The server a redirect named did not answer: back to the first one, for any room.
    if (++hops_ > kMaxHops || !Open(entry_)) {
        CloseWith(why);
        return;
    }
    resume_ = Ask::JoinRandom;
}

// Reached from JoinedRoomMsg with a new room or from RoomCaughtUpMsg with the old one. A rejoin
// keeps its ticket until here, so a drop while the views are still arriving can ask for the place
// again.
void NetClient::FinishReconnecting(bool sameRoom) {
    state_ = State::Connected;
    stayHere_ = false;
    ticket_.reset();
    attempts_ = 0;
    Log::Info("NetClient: back online in " + std::string(sameRoom ? "the same" : "another") + " room '" +
              EscapeForLog(room_) + "'");
    if (listener_) listener_->OnReconnected(room_, sameRoom);
}

void NetClient::Flush() {
    if (host_) enet_host_flush(host_);
}

void NetClient::HandleEvent(ENetEvent& event) {
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        enetConnected_ = true;
        TunePeer(peer_, timeoutMs_);
        Send(HelloMsg{kProtocolVersion, rpcs_.Fingerprint(), self_.name});
        // Ordered behind the hello on the reliable channel, so it can go at once.
        Resume();
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        std::string error;
        // The message holds its own strings and vectors, so the packet can be freed before it is
        // handled, and a handler may close the host while still reading the message.
        std::optional<ServerMessage> message =
            DecodeServerMessage({event.packet->data, event.packet->dataLength}, error);
        enet_packet_destroy(event.packet);
        if (!message) {
            // Sent first so that the server gets this code; the disconnect in CloseConnection then
            // finds the peer already down and does nothing.
            if (peer_) enet_peer_disconnect_now(peer_, uint32_t(ErrorCode::Malformed));
            CloseWith({DisconnectInfo::Reason::ProtocolError, ErrorCode::Malformed, error});
            return;
        }
        HandleMessage(*message);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        DisconnectInfo info;
        const auto code = static_cast<ErrorCode>(event.data);
        // ENet raises the same event for an attempt that never connected and for a broken
        // connection; enetConnected_ tells them apart.
        if (!enetConnected_) {
            info = {DisconnectInfo::Reason::ConnectFailed, ErrorCode::Timeout, "the server did not answer"};
        } else if (code == ErrorCode::ServerShutdown) {
            info = {DisconnectInfo::Reason::ServerClosed, code, "the server shut down"};
        } else if (event.data == 0) {
            info = {DisconnectInfo::Reason::ConnectionLost, ErrorCode::Timeout, "no answer from the server"};
        } else {
            // An ErrorMsg with the same code, received before the drop, says more than the code's
            // name.
            info = {DisconnectInfo::Reason::Kicked, code,
                    lastError_.code == code && !lastError_.text.empty() ? lastError_.text : ErrorCodeName(code)};
        }
        using Reason = DisconnectInfo::Reason;
        // A pending resume_ means the client opened this connection by itself, so the failure
        // moves on to its next choice. Otherwise only a lost or shut-down server is worth
        // returning to; a kick, or a drop before any lobby was joined, ends in CloseWith.
        if (resume_ != Ask::Nothing || state_ == State::Reconnecting) ConnectionAttemptFailed(info);
        else if (reconnectWindowMs_ > 0 && state_ == State::Connected && !lobby_.empty() &&
                 (info.reason == Reason::ConnectionLost || info.reason == Reason::ServerClosed))
            StartReconnecting(info);
        else CloseWith(std::move(info));
        break;
    }
    case ENET_EVENT_TYPE_NONE: break;
    }
}

void NetClient::HandleMessage(ServerMessage& message) {
    std::visit([this](auto& m) { OnServer(m); }, message);
}

// State goes unreliably on its own channel: the next one replaces a lost one, and resending would
// only delay newer ones. The rest is reliable and ordered, which the sequence in Resume needs.
// True means queued, not delivered.
bool NetClient::Send(const ClientMessage& message) {
    if (!peer_ || !enetConnected_) return false;
    const std::vector<uint8_t> bytes = Encode(message);
    const bool state = std::holds_alternative<StateMsg>(message);
    return SendRaw(bytes, state ? kStateChannel : kReliableChannel, !state);
}

bool NetClient::SendRaw(std::span<const uint8_t> bytes, uint8_t channel, bool reliable) {
    if (!peer_ || !enetConnected_) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes the packet over only when the send succeeds; after a failure it is still ours to
    // free.
    if (enet_peer_send(peer_, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

const ViewRecord* NetClient::FindView(uint32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : &it->second;
}

PlayerInfo NetClient::PlayerById(uint32_t id) const {
    for (const PlayerInfo& p : players_)
        if (p.id == id) return p;
    return {id, {}};
}

// Requests -----------------------------------------------------------------------------------

bool NetClient::JoinLobby(std::string_view lobby) {
    if (!IsConnected()) return false;
    if (inRoom_ || joinPending_) LeaveRoom();
    return Send(JoinLobbyMsg{SanitiseDisplayText(lobby, kMaxLobbyNameBytes)});
}

bool NetClient::JoinRandomRoom() {
    if (!IsConnected() || !InLobby()) return false;
    if (inRoom_ || joinPending_) LeaveRoom();
    joinPending_ = true;
    // Decides later whether a refusal goes to OnJoinRandomFailed or to OnError.
    randomJoinPending_ = true;
    return Send(JoinRandomRoomMsg{});
}

bool NetClient::CreateRoom(uint8_t maxPlayers) {
    if (!IsConnected() || !InLobby()) return false;
    if (inRoom_ || joinPending_) LeaveRoom();
    joinPending_ = true;
    randomJoinPending_ = false;
    // Kept because a redirect can make Resume send the request again to another server. 0 passes
    // through and leaves the size to the server.
    createSize_ = std::min<uint8_t>(maxPlayers, uint8_t(kMaxPlayersPerRoom));
    // After the most redirects it follows, here is where the room is made.
    return Send(CreateRoomMsg{createSize_, hops_ >= kMaxHops || stayHere_});
}

// Expects one LeftRoomMsg for each leave. After join, leave, join, the count is 1 when the first
// room's JoinedRoomMsg arrives, so it is skipped; LeftRoomMsg brings the count to 0, and the
// second room is taken.
bool NetClient::LeaveRoom() {
    if (!IsConnected()) return false;
    // Whatever the server sends until it confirms belongs to the room being left.
    ++pendingLeaves_;
    joinPending_ = false;
    ClearRoom();
    return Send(LeaveRoomMsg{});
}

// Returns the token that OnSpawnAccepted will carry, or 0 on failure. The server's answer brings
// only the token and the view id, so the other fields wait in pendingSpawns_ and the view enters
// views_ when the answer comes.
uint32_t NetClient::Spawn(const std::string& resource, const engine::Vec3& position, const engine::Quat& rotation,
                          uint8_t group, uint32_t stateTime, std::vector<uint8_t> state) {
    if (!InRoom()) {
        Log::Error("NetClient: cannot spawn '" + resource + "' outside a room");
        return 0;
    }
    if (!engine::IsSafeResourceName(resource) || resource.size() > kMaxResourceNameBytes) {
        Log::Error("NetClient: '" + resource + "' cannot be spawned over the network");
        return 0;
    }
    if (state.size() > kMaxStateBytes) {
        Log::Error("NetClient: state of '" + resource + "' is larger than " + std::to_string(kMaxStateBytes));
        return 0;
    }
    const uint32_t token = nextToken_++;
    if (!Send(SpawnMsg{token, resource, position, rotation.Normalized(), group, stateTime, state})) return 0;
    pendingSpawns_[token] = PendingSpawn{resource, position, rotation.Normalized(), group, stateTime, std::move(state)};
    return token;
}

bool NetClient::SendState(uint32_t viewId, uint32_t stateTime, std::span<const uint8_t> state) {
    auto it = views_.find(viewId);
    if (!InRoom() || it == views_.end() || !it->second.mine) return false;
    if (state.size() > kMaxStateBytes) {
        Log::Error("NetClient: state of view " + std::to_string(viewId) + " is larger than " +
                   std::to_string(kMaxStateBytes) + " bytes");
        return false;
    }
    // The record is updated before the send, so it holds the owner's latest state even when the
    // packet is lost.
    it->second.stateTime = stateTime;
    it->second.state.assign(state.begin(), state.end());
    return Send(StateMsg{viewId, stateTime, {state.begin(), state.end()}});
}

bool NetClient::SendRpc(uint32_t viewId, const std::string& name, RpcTarget target, const RpcArgs& args) {
    if (!InRoom() || !views_.count(viewId)) return false;
    // An empty string means the catalog accepts the name and arguments; the size limit is tested
    // separately.
    const std::string problem = rpcs_.Check(name, args);
    if (!problem.empty() || RpcPayloadBytes(args) > kMaxRpcPayloadBytes) {
        Log::Error("NetClient: " + (problem.empty() ? "arguments of '" + name + "' are too large" : problem));
        return false;
    }
    return Send(RpcMsg{viewId, target, name, args});
}

// Removed without waiting for the server and without OnViewDestroyed. If a ViewDestroyedMsg for it
// follows, that handler finds no record and ignores it.
bool NetClient::DestroyView(uint32_t viewId) {
    auto it = views_.find(viewId);
    if (!InRoom() || it == views_.end() || !it->second.mine) return false;
    views_.erase(it);
    return Send(DestroyMsg{viewId});
}

bool NetClient::SetInterestGroups(std::vector<uint8_t> groups) {
    // Groups past the limit are cut from the end, so the order of the list matters.
    if (groups.size() > kMaxInterestGroups) groups.resize(kMaxInterestGroups);
    return Send(InterestMsg{std::move(groups)});
}

// What the server says -----------------------------------------------------------------------

void NetClient::OnServer(WelcomeMsg& m) {
    self_ = {m.playerId, m.playerName};
    welcomeKey_ = m.rejoinKey;
    // A connection of the client's own making says nothing until it is in a room.
    if (resume_ != Ask::Nothing || state_ == State::Reconnecting) return;
    rejoinKey_ = m.rejoinKey;
    state_ = State::Connected;
    if (listener_) listener_->OnConnected(self_);
}

void NetClient::OnServer(JoinedLobbyMsg& m) {
    lobby_ = m.lobby;
    if (resume_ == Ask::Nothing && state_ != State::Reconnecting && listener_) listener_->OnJoinedLobby(lobby_);
}

void NetClient::OnServer(JoinedRoomMsg& m) {
    if (pendingLeaves_ > 0) return; // a join this client has already left again
    joinPending_ = false;
    inRoom_ = true;
    room_ = m.room;
    players_ = m.players;
    views_.clear();
    rejoinKey_ = welcomeKey_;
    // The join is settled, so a later drop counts as a lost connection again, and the next join
    // may follow the full number of redirects.
    resume_ = Ask::Nothing;
    hops_ = 0;
    stayHere_ = false;
    if (state_ == State::Reconnecting) FinishReconnecting(false);
    else if (listener_) listener_->OnJoinedRoom(room_, players_);
}

// Three redirects bring hops_ to 3; a fourth is turned into a refusal. hops_ then stays at 3,
// which makes CreateRoom ask for a room on this server.
void NetClient::OnServer(RedirectMsg& m) {
    if (!joinPending_) return; // only ever the answer to a join
    if (hops_ >= kMaxHops) {
        // Sent on too often: as if this server had no room (the game then makes one here).
        ErrorMsg noRoom{ErrorCode::NoRoomAvailable, "sent on more than " + std::to_string(kMaxHops) + " times"};
        OnServer(noRoom);
        return;
    }
    ++hops_;
    resume_ = m.room.empty() ? Ask::Create : Ask::JoinNamed;
    resumeRoom_ = m.room;
    Log::Info("NetClient: sent on to " + EscapeForLog(m.host) + ":" + std::to_string(m.port) +
              (m.room.empty() ? " to make a room" : " for room '" + EscapeForLog(m.room) + "'"));
    CloseConnection();
    if (!Open({m.host, m.port}))
        ConnectionAttemptFailed({DisconnectInfo::Reason::ConnectFailed, ErrorCode::None, "cannot reach " + m.host});
}

// The welcome on this connection overwrote self_, so the old id must be back before the views
// arrive, because ownership is judged by it. state_ stays Reconnecting until RoomCaughtUpMsg.
void NetClient::OnServer(RejoinedMsg& m) {
    if (state_ != State::Reconnecting || !ticket_) return;
    self_.id = m.playerId;
    rejoinKey_ = ticket_->key;
    inRoom_ = true;
    room_ = m.room;
    players_ = m.players;
    resume_ = Ask::Nothing;
    hops_ = 0;
    catchingUp_ = true;
    unconfirmed_.clear();
    for (const auto& [id, view] : views_) unconfirmed_.push_back(id);
}

void NetClient::OnServer(OtherServersMsg& m) { learned_ = std::move(m.servers); }

void NetClient::OnServer(RoomCaughtUpMsg&) {
    if (!catchingUp_) return;
    catchingUp_ = false;
    // Views the server did not send again are gone, and are removed before the listener hears that
    // it is back.
    for (uint32_t id : unconfirmed_) {
        views_.erase(id);
        if (listener_) listener_->OnViewDestroyed(id);
    }
    unconfirmed_.clear();
    FinishReconnecting(true);
}

// With two leaves outstanding, the first answer only lowers the count to 1; OnLeftRoom is called
// when it reaches 0.
void NetClient::OnServer(LeftRoomMsg&) {
    if (pendingLeaves_ > 0) --pendingLeaves_;
    else ClearRoom(); // the server took us out without being asked
    if (pendingLeaves_ == 0 && listener_) listener_->OnLeftRoom();
}

void NetClient::OnServer(PlayerJoinedMsg& m) {
    if (!AcceptsRoomMessages()) return;
    players_.push_back(m.player);
    if (listener_) listener_->OnPlayerJoined(m.player);
}

void NetClient::OnServer(PlayerLeftMsg& m) {
    if (!AcceptsRoomMessages()) return;
    std::erase_if(players_, [&](const PlayerInfo& p) { return p.id == m.player.id; });
    // The server destroys a leaver's views first; anything left over goes now.
    std::vector<uint32_t> orphans;
    // Collected first, as erasing inside this loop would invalidate its iterator.
    for (auto& [id, view] : views_)
        if (view.owner.id == m.player.id) orphans.push_back(id);
    for (uint32_t id : orphans) {
        views_.erase(id);
        if (listener_) listener_->OnViewDestroyed(id);
    }
    if (listener_) listener_->OnPlayerLeft(m.player, m.reason);
}

// An unknown token, such as one from a room left since, is ignored, because ClearRoom empties
// pendingSpawns_.
void NetClient::OnServer(SpawnAcceptedMsg& m) {
    auto it = pendingSpawns_.find(m.token);
    if (!AcceptsRoomMessages() || it == pendingSpawns_.end()) return;
    PendingSpawn& p = it->second;
    ViewRecord& view = views_[m.viewId];
    view = {m.viewId, self_, true, std::move(p.resource), p.position, p.rotation, p.group, p.stateTime, std::move(p.state)};
    pendingSpawns_.erase(it);
    if (listener_) listener_->OnSpawnAccepted(m.token, view);
}

void NetClient::OnServer(ViewSpawnedMsg& m) {
    if (!AcceptsRoomMessages() || m.viewId == 0) return;
    if (catchingUp_) {
        // Struck off so that RoomCaughtUpMsg does not destroy it. A view not known from before
        // falls through and is reported as a new spawn.
        std::erase(unconfirmed_, m.viewId);
        if (auto it = views_.find(m.viewId); it != views_.end()) {
            // Known from before the drop: only its latest state is news (an own view's is ours).
            if (it->second.mine) return;
            it->second.stateTime = m.stateTime;
            it->second.state = std::move(m.state);
            if (listener_) listener_->OnViewState(it->second);
            return;
        }
    }
    ViewRecord& view = views_[m.viewId];
    view = {m.viewId, m.owner, m.owner.id == self_.id, std::move(m.resource), m.position, m.rotation, m.group,
            m.stateTime, std::move(m.state)};
    if (listener_) listener_->OnViewSpawned(view);
}

void NetClient::OnServer(StateRelayMsg& m) {
    auto it = views_.find(m.viewId);
    // State travels apart from the spawns and destroys, so it may cross either; it is dropped.
    if (!AcceptsRoomMessages() || it == views_.end() || it->second.mine) return;
    it->second.stateTime = m.stateTime;
    it->second.state = std::move(m.state);
    if (listener_) listener_->OnViewState(it->second);
}

void NetClient::OnServer(RpcRelayMsg& m) {
    if (!AcceptsRoomMessages() || !views_.count(m.viewId)) return;
    if (listener_) listener_->OnRpc(m.viewId, PlayerById(m.senderId), m.name, m.args);
}

void NetClient::OnServer(ViewDestroyedMsg& m) {
    if (!AcceptsRoomMessages() || !views_.erase(m.viewId)) return;
    if (listener_) listener_->OnViewDestroyed(m.viewId);
}

// The same code means different things by phase: while reconnecting the client answers a refusal
// with a new request, after a redirect it tries once more by itself, and otherwise the game is
// told.
void NetClient::OnServer(ErrorMsg& m) {
    lastError_ = m;
    if (state_ == State::Reconnecting) {
        // Reconnecting, the client finds itself a room: its own place if it is still held, else
        // any room of the lobby, else a new one.
        if (m.code == ErrorCode::RejoinRefused || m.code == ErrorCode::NoRoomAvailable) {
            // The old place is lost, so the views kept for it go as well, without an
            // OnViewDestroyed for each; OnReconnected later reports that the room is not the same.
            if (m.code == ErrorCode::RejoinRefused) {
                ticket_.reset();
                ClearRoom();
            }
            joinPending_ = true;
            randomJoinPending_ = true;
            // Asks the server to make a room if none has space. After the last allowed hop, or a
            // redirect that failed, it must also be on this server.
            Send(JoinRandomRoomMsg{true, hops_ >= kMaxHops || stayHere_});
        } else {
            Log::Warning("NetClient: server error while reconnecting: " + EscapeForLog(m.text));
        }
        return;
    }
    if (m.code == ErrorCode::NoRoomAvailable && resume_ == Ask::JoinNamed && hops_ < kMaxHops) {
        // The room it was sent to filled up meanwhile: any room of this server's directory.
        resume_ = Ask::JoinRandom;
        randomJoinPending_ = true;
        Send(JoinRandomRoomMsg{false, stayHere_});
        return;
    }
    if (m.code == ErrorCode::NoRoomAvailable || m.code == ErrorCode::NotInLobby) {
        // Worked out before joinPending_ is cleared on the next line, since it depends on that
        // flag.
        const bool randomJoinFailed = joinPending_ && randomJoinPending_;
        joinPending_ = false;
        if (randomJoinFailed && listener_) listener_->OnJoinRandomFailed(m.text);
        else if (listener_) listener_->OnError(m.code, m.text);
        return;
    }
    Log::Warning("NetClient: server error: " + EscapeForLog(m.text));
    if (listener_) listener_->OnError(m.code, m.text);
}

} // namespace platform::net
