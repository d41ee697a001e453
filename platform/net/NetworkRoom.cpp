/*
 * Turns the messages of a NetClient into scene objects that carry a NetworkView, and this player's
 * own objects into messages. Poll drives it: listener calls arrive inside it, then the states of
 * own views go out. An own object stands in the scene before the server knows it; it waits in
 * pendingSpawns_ under its token until OnSpawnAccepted gives it an id and moves it to views_.
 * References in both maps can go empty, so they are checked before use. Registered callbacks hear
 * of an event after the maps have been brought up to date.
 */
#include "platform/net/NetworkRoom.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/net/NetworkView.h"
#include "platform/net/TextRules.h"

namespace platform::net {

using engine::Log;
using engine::World;

NetworkRoom& NetworkRoom::Instance() { return World::Current().Service<NetworkRoom>(); }

NetworkRoom::NetworkRoom() : client_(std::make_unique<NetClient>()) { client_->SetListener(this); }

// The listener is cleared first, so the client cannot call back into a room that is being
// destroyed.
NetworkRoom::~NetworkRoom() {
    client_->SetListener(nullptr);
    client_->Disconnect();
}

// A client gets its catalog at construction, so a new catalog means a new client. Only the player
// name is carried over here; timeout and reconnect settings start again at their defaults.
void NetworkRoom::SetRpcCatalog(RpcCatalog catalog) {
    if (client_->GetState() != NetClient::State::Disconnected) {
        Log::Error("NetworkRoom: the remote call catalog can only change while disconnected");
        return;
    }
    // Must be a copy: PlayerName returns a reference into the client that the next line destroys.
    const std::string name = client_->PlayerName();
    client_ = std::make_unique<NetClient>(std::move(catalog));
    client_->SetListener(this);
    client_->SetPlayerName(name);
}

bool NetworkRoom::Connect(const std::string& host, uint16_t port) {
    Log::Info("NetworkRoom: connecting to " + host + ":" + std::to_string(port) + " as '" + PlayerName() + "'");
    return client_->Connect(host, port);
}

// Forgetting the room here removes the other players' objects at once. OnDisconnected comes with a
// later Poll and forgets again, by then with nothing left to do.
void NetworkRoom::Disconnect() {
    ForgetRoom();
    client_->Disconnect();
}

void NetworkRoom::LeaveRoom() {
    ForgetRoom();
    client_->LeaveRoom();
}

// Null and repeated pointers are ignored, so a listener hears each event once. The room does not
// own the pointers; a listener has to be removed before it is destroyed.
void NetworkRoom::AddCallbacks(NetworkRoomCallbacks* callbacks) {
    if (callbacks && std::find(callbacks_.begin(), callbacks_.end(), callbacks) == callbacks_.end())
        callbacks_.push_back(callbacks);
}

void NetworkRoom::RemoveCallbacks(NetworkRoomCallbacks* callbacks) { std::erase(callbacks_, callbacks); }

// A callback may add or remove listeners; each one still registered when its turn comes is told.
template <class F>
void NetworkRoom::Tell(F&& call) {
    // Iterating over a copy keeps the loop valid when a callback changes callbacks_. If A removes
    // B during its turn, the lookup skips B; a listener added meanwhile is not in the copy and
    // first hears the next event.
    const std::vector<NetworkRoomCallbacks*> snapshot = callbacks_;
    for (NetworkRoomCallbacks* c : snapshot)
        if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) call(*c);
}

// Going through 64 bits makes the value wrap after 2^32 ms, about 49.7 days, where a direct
// conversion of a larger double would be undefined. Fractions are cut off: 1.2345 s gives 1234.
uint32_t NetworkRoom::NowMs() const { return uint32_t(uint64_t(World::Current().time().unscaledTime * 1000.0)); }

// Receiving comes first, so a view whose id arrives in this Poll can already send its state in the
// same pass.
void NetworkRoom::Poll() {
    client_->Poll();
    SendStates();
    client_->Flush();
}

// Null means either an unknown id or an entry whose view is gone.
NetworkView* NetworkRoom::FindView(uint32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.Get();
}

std::vector<NetworkView*> NetworkRoom::Views() const {
    std::vector<NetworkView*> live;
    live.reserve(views_.size());
    for (const auto& [id, ref] : views_)
        if (NetworkView* view = ref.Get()) live.push_back(view);
    return live;
}

// Spawning ----------------------------------------------------------------------------------

engine::SceneObject* NetworkRoom::Spawn(const std::string& resourceName, const engine::Vec3& position,
                                        const engine::Quat& rotation, uint8_t group) {
    if (!client_->InRoom()) {
        Log::Error("NetworkRoom: cannot spawn '" + resourceName + "' outside a room");
        return nullptr;
    }
    World& world = World::Current();
    std::unique_ptr<engine::SceneObject> root = world.Resources().Build(resourceName);
    if (!root) return nullptr;
    root->SetLocalPosition(position);
    root->SetLocalRotation(rotation);
    // The view gets everything but its id before the object enters the world. The id stays 0 until
    // the server accepts the spawn.
    auto* view = root->AddComponent<NetworkView>();
    view->isMine_ = true;
    view->owner_ = client_->Self();
    view->resource_ = resourceName;
    view->group_ = group;
    engine::SceneObject* object = world.AddToWorld(std::move(root));
    const uint32_t token = client_->Spawn(resourceName, position, rotation, group, NowMs(), view->CaptureState());
    // Token 0 means the client refused. The object is already in the world by then, so it has to
    // be destroyed again.
    if (token == 0) {
        world.Destroy(object);
        return nullptr;
    }
    pendingSpawns_[token] = view;
    return object;
}

void NetworkRoom::OnSpawnAccepted(uint32_t token, const ViewRecord& record) {
    auto it = pendingSpawns_.find(token);
    NetworkView* view = it == pendingSpawns_.end() ? nullptr : it->second.Get();
    if (it != pendingSpawns_.end()) pendingSpawns_.erase(it);
    if (!view || view->IsPendingDestroy()) {
        // Destroyed before the id came back: the others must not keep a copy.
        client_->DestroyView(record.id);
        return;
    }
    view->viewId_ = record.id;
    views_[record.id] = view;
    // Calls made while the id was still 0 go out now, in the order they were made. This has to
    // follow the id assignment, since they are addressed by it.
    std::vector<NetworkView::QueuedRpc> queued;
    queued.swap(view->queuedRpcs_);
    for (auto& call : queued) client_->SendRpc(record.id, call.method, call.target, call.args);
}

void NetworkRoom::OnViewSpawned(const ViewRecord& record) {
    // Own views get their id through OnSpawnAccepted, and a known id must not build a second
    // object.
    if (record.mine || views_.count(record.id)) return;
    World& world = World::Current();
    std::unique_ptr<engine::SceneObject> root = world.Resources().Build(record.resource);
    // Without an entry in views_, later states, calls and removals for this id find nothing and
    // are ignored.
    if (!root) {
        Log::Error("NetworkRoom: cannot build '" + EscapeForLog(record.resource) + "' spawned by " +
                   EscapeForLog(record.owner.name));
        return;
    }
    root->SetLocalPosition(record.position);
    root->SetLocalRotation(record.rotation);
    auto* view = root->AddComponent<NetworkView>();
    view->isMine_ = false;
    view->viewId_ = record.id;
    view->owner_ = record.owner;
    view->resource_ = record.resource;
    view->group_ = record.group;
    world.AddToWorld(std::move(root));
    // Registered before the callbacks run, so a listener can already look the view up by its id.
    views_[record.id] = view;
    if (!record.state.empty()) view->ApplyState(record.state, record.stateTime);
    Tell([&](NetworkRoomCallbacks& c) { c.OnRemoteViewSpawned(*view); });
}

// States for own views are ignored, because this side is their source.
void NetworkRoom::OnViewState(const ViewRecord& record) {
    if (NetworkView* view = FindView(record.id); view && !view->IsMine())
        view->ApplyState(record.state, record.stateTime);
}

void NetworkRoom::OnRpc(uint32_t viewId, const PlayerInfo& sender, const std::string& name, const RpcArgs& args) {
    if (NetworkView* view = FindView(viewId)) view->RunRpc(sender, name, args);
}

// The flag is set before Destroy so that ViewDestroyed does not answer the server's removal with a
// request of its own. An own view only loses its entry here; its object stays.
void NetworkRoom::OnViewDestroyed(uint32_t viewId) {
    auto it = views_.find(viewId);
    if (it == views_.end()) return;
    NetworkView* view = it->second.Get();
    views_.erase(it);
    if (view && !view->IsMine()) {
        view->removedByNetwork_ = true;
        World::Current().Destroy(view->Owner());
    }
}

// Handles removals that began on this side. An own view with an id is also destroyed on the
// server, while another player's copy only loses its local entry. With id 0 there is nothing to
// undo yet; OnSpawnAccepted deals with a spawn still on its way.
void NetworkRoom::ViewDestroyed(NetworkView& view) {
    if (view.removedByNetwork_) return;
    if (view.IsMine() && view.viewId_ != 0) client_->DestroyView(view.viewId_);
    if (view.viewId_ != 0) views_.erase(view.viewId_);
}

// Remote calls and state --------------------------------------------------------------------

bool NetworkRoom::SendRpc(NetworkView& view, const std::string& method, RpcTarget target, RpcArgs args) {
    // Checked before queueing, so a bad call fails at once in front of its caller and not later
    // when the queue is sent.
    const std::string problem = client_->Rpcs().Check(method, args);
    if (!problem.empty()) {
        Log::Error("NetworkRoom: " + problem);
        return false;
    }
    if (!client_->InRoom()) {
        Log::Warning("NetworkRoom: remote call " + method + " outside a room");
        return false;
    }
    if (view.viewId_ == 0) {
        if (!view.IsMine()) return false; // a copy that no room knows
        // True here means queued, not sent: ForgetRoom drops the queue if the room is lost before
        // the id arrives.
        view.queuedRpcs_.push_back({method, target, std::move(args)});
        return true;
    }
    return client_->SendRpc(view.viewId_, method, target, args);
}

void NetworkRoom::SendStates() {
    if (!client_->InRoom() || sendRate <= 0 || !World::Exists()) return;
    const double now = World::Current().time().unscaledTime;
    const double interval = 1.0 / sendRate;
    // Example with sendRate 10, an interval of 0.1 s, and the last beat at 1.00: a frame at 1.12
    // sends and moves the beat to 1.10, so the next send is due at 1.20, not 1.22. A frame at 1.35
    // is more than two intervals late and restarts the beat at 1.35.
    if (now - lastStateSend_ < interval) return;
    // Kept on a fixed beat, so a frame rate that does not divide the interval still sends at
    // the rate asked for; after a long stall it starts afresh rather than catching up.
    lastStateSend_ = now - lastStateSend_ > 2 * interval ? now : lastStateSend_ + interval;
    const uint32_t stamp = NowMs();
    for (auto& [id, ref] : views_) {
        NetworkView* view = ref.Get();
        if (!view || !view->IsMine() || view->IsPendingDestroy()) continue;
        const std::vector<uint8_t> state = view->CaptureState();
        if (!state.empty()) client_->SendState(id, stamp, state);
    }
}

// Room membership -----------------------------------------------------------------------------

std::vector<NetworkView*> NetworkRoom::ForgetRoom() {
    // Collects the own views that had an entry in views_, so that OnReconnected can spawn them
    // again in another room.
    std::vector<NetworkView*> own;
    for (auto& [id, ref] : views_) {
        NetworkView* view = ref.Get();
        if (!view) continue;
        if (view->IsMine()) {
            view->viewId_ = 0; // no longer shared; the object itself stays
            own.push_back(view);
        } else {
            // Besides keeping the client quiet, the flag stops ViewDestroyed from erasing an entry
            // of views_ while this loop walks over it.
            view->removedByNetwork_ = true;
            World::Current().Destroy(view->Owner());
        }
    }
    // Objects still waiting for an id stay in the scene, but their queued calls were meant for the
    // room being left.
    for (auto& [token, ref] : pendingSpawns_)
        if (NetworkView* view = ref.Get()) view->queuedRpcs_.clear();
    views_.clear();
    pendingSpawns_.clear();
    return own;
}

bool NetworkRoom::HasPlayerWithView(uint32_t playerId) const {
    if (playerId == 0 || !InRoom()) return false;
    const std::vector<PlayerInfo>& players = Players();
    if (std::none_of(players.begin(), players.end(), [&](const PlayerInfo& p) { return p.id == playerId; }))
        return false;
    // Asks the client's records rather than views_, so a player counts even if their object could
    // not be built here.
    for (const auto& [id, record] : client_->Views())
        if (record.owner.id == playerId) return true;
    return false;
}

void NetworkRoom::OnConnected(const PlayerInfo& self) {
    Log::Info("NetworkRoom: connected as player " + std::to_string(self.id) + " '" + EscapeForLog(self.name) + "'");
    Tell([&](NetworkRoomCallbacks& c) { c.OnConnectedToServer(self); });
}

void NetworkRoom::OnJoinedLobby(const std::string& lobby) {
    Tell([&](NetworkRoomCallbacks& c) { c.OnJoinedLobby(lobby); });
}

void NetworkRoom::OnJoinedRoom(const std::string& room, const std::vector<PlayerInfo>& players) {
    Log::Info("NetworkRoom: joined room '" + EscapeForLog(room) + "' with " + std::to_string(players.size()) + " players");
    Tell([&](NetworkRoomCallbacks& c) { c.OnJoinedRoom(room); });
}

void NetworkRoom::OnJoinRandomFailed(const std::string& reason) {
    Tell([&](NetworkRoomCallbacks& c) { c.OnJoinRandomFailed(reason); });
}

void NetworkRoom::OnLeftRoom() {
    ForgetRoom();
    Tell([&](NetworkRoomCallbacks& c) { c.OnLeftRoom(); });
}

void NetworkRoom::OnPlayerJoined(const PlayerInfo& player) {
    Tell([&](NetworkRoomCallbacks& c) { c.OnPlayerJoined(player); });
}

void NetworkRoom::OnPlayerLeft(const PlayerInfo& player, LeaveReason reason) {
    Log::Info("NetworkRoom: player " + std::to_string(player.id) + " '" + EscapeForLog(player.name) + "' " +
              LeaveReasonName(reason));
    Tell([&](NetworkRoomCallbacks& c) { c.OnPlayerLeft(player, reason); });
}

// Also the end of a failed reconnect, during which the room's objects had been left standing.
void NetworkRoom::OnDisconnected(const DisconnectInfo& info) {
    ForgetRoom();
    Tell([&](NetworkRoomCallbacks& c) { c.OnDisconnected(info); });
}

void NetworkRoom::OnReconnecting(const DisconnectInfo&) {
    // Everything stays where it is: the others' cars stand still until they move again.
    Tell([&](NetworkRoomCallbacks& c) { c.OnReconnecting(); });
}

void NetworkRoom::OnReconnected(const std::string& room, bool sameRoom) {
    Log::Info("NetworkRoom: back in " + std::string(sameRoom ? "room '" : "another room, '") + EscapeForLog(room) + "'");
    // In the same room the views keep their ids and objects, so nothing has to be rebuilt.
    if (!sameRoom) {
        // The old room is gone: its players' cars go, and this player's own carry on in the new
        // one from where they are.
        for (NetworkView* view : ForgetRoom()) {
            engine::SceneObject* object = view->Owner();
            // Uses the object's present place and state, not those of the first spawn. ForgetRoom
            // has set the id to 0, so calls queue until the new token is accepted.
            const uint32_t token = client_->Spawn(view->resource_, object->WorldPosition(), object->WorldRotation(),
                                                  view->group_, NowMs(), view->CaptureState());
            if (token != 0) pendingSpawns_[token] = view;
        }
    }
    Tell([&](NetworkRoomCallbacks& c) { c.OnReconnected(room, sameRoom); });
}

} // namespace platform::net
