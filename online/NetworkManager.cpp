#include "online/NetworkManager.h"

#include <algorithm>

#include "career/CareerKeys.h"
#include "career/SpawnLevel.h"
#include "core/GameContext.h"
#include "core/PlayerText.h"
#include "core/PrefsKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "online/PlayerNameTag.h"
#include "online/ServerChoice.h"
#include "platform/net/NetworkView.h"
#include "platform/net/TextRules.h"
#include "platform/vehicle/NetworkCarSync.h"

using engine::Log;
using platform::net::NetworkRoom;

namespace {
bool PlaysOnline() { return engine::PrefsStore::Instance().GetInt(CareerKeys::isMultiplayer) == 1; }

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The plate the player typed, as every screen shows it.
std::string PlayerNameFromPlate() {
    return PlayerText::ForDisplay(engine::PrefsStore::Instance().GetString(Keys::plaka));
}
} // namespace

void NetworkManager::OnActivated() { NetworkRoom::Instance().AddCallbacks(this); }

void NetworkManager::OnDeactivated() { NetworkRoom::Instance().RemoveCallbacks(this); }

void NetworkManager::OnFirstFrame() {
    if (!PlaysOnline()) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    engine::World::Current().time().timeScale = 1;
    Connect();
}

void NetworkManager::Connect() {
    NetworkRoom& room = NetworkRoom::Instance();
    // A connection left open by an earlier game scene belongs to a game that is over.
    if (room.Client().GetState() != platform::net::NetClient::State::Disconnected) room.Disconnect();
    ServerAddress address;
    std::string why;
    if (!ServerChoice::Instance().Choose(address, why)) {
        ShowConnectionProblem(false, why);
        return;
    }
    // The server learns the name from the first message, so it is set before connecting.
    room.SetPlayerName(PlayerNameFromPlate());
    room.SetTimeoutMs(uint32_t(std::max(0.5f, timeoutSeconds) * 1000));
    room.SetReconnect(uint32_t(std::max(0.0f, reconnectSeconds) * 1000));
    online_ = true;
    connectingSince_ = engine::World::Current().time().unscaledTime;
    if (!room.Connect(address.host, address.port)) ShowConnectionProblem(false, "cannot reach " + address.ToString());
}

void NetworkManager::OnFrame() {
    // The transport backs off between its attempts and may give up well after the time-out;
    // the player is told when the time-out is up.
    if (!online_ || connected_) return;
    if (engine::World::Current().time().unscaledTime - connectingSince_ < timeoutSeconds) return;
    online_ = false;
    NetworkRoom::Instance().Disconnect();
    ShowConnectionProblem(false, "no answer within " + std::to_string(int(timeoutSeconds + 0.5f)) + " s");
}

void NetworkManager::OnConnectedToServer(const platform::net::PlayerInfo&) {
    if (!online_) return;
    connected_ = true;
    NetworkRoom::Instance().JoinLobby(GameContext::LobbyName());
}

void NetworkManager::OnJoinedLobby(const std::string&) {
    if (online_) NetworkRoom::Instance().JoinRandomRoom();
}

void NetworkManager::OnJoinRandomFailed(const std::string&) {
    if (!online_) return;
    Log::Info("Joining to random room has failed!, Creating new room...");
    NetworkRoom::Instance().CreateRoom();
}

void NetworkManager::OnJoinedRoom(const std::string&) {
    if (!online_) return;
    Log::Info("Joined Room");
    EnterRoom();
}

void NetworkManager::EnterRoom() {
    if (!PlaysOnline()) return;
    inRoom_ = true;
    // The player's name from "plaka" went with the connection's first message (see Connect):
    // the server has no later rename.
    SetShown(joinedRoomObject, true);
    if (SpawnLevel* spawn = SpawnLevel::instance()) spawn->SpawnCar();
    else Log::Error("NetworkManager: the scene has no active spawn point; no car is spawned");
}

void NetworkManager::OnRemoteViewSpawned(platform::net::NetworkView& view) {
    if (!online_ || view.IsMine() || !view.Owner()->GetComponent<platform::NetworkCarSync>()) return;
    PlayerNameTag::Attach(*view.Owner(), view.OwnerPlayer().name);
}

void NetworkManager::OnDisconnected(const platform::net::DisconnectInfo& info) {
    using Reason = platform::net::DisconnectInfo::Reason;
    // Closed on purpose: a new game scene or the way back to the menu.
    if (!online_ || info.reason == Reason::ClientClosed) return;
    online_ = false;
    std::string why = platform::net::DisconnectReasonName(info.reason);
    if (!info.text.empty()) why += ": " + platform::net::EscapeForLog(info.text); // the server's words
    ShowConnectionProblem(connected_ && info.reason != Reason::ConnectFailed, why);
}

void NetworkManager::OnReconnecting() {
    if (!online_) return;
    Log::Warning("Connection lost, reconnecting...");
    // Whatever the player earned so far is on disk, whether or not the connection comes back.
    engine::PrefsStore::Instance().Save();
    SetShown(reconnectingMessage, true);
}

void NetworkManager::OnReconnected(const std::string&, bool sameRoom) {
    if (!online_) return;
    Log::Info(sameRoom ? "Rejoined Room" : "Joined another room");
    SetShown(reconnectingMessage, false);
    // Dropped on the way into the first room: this is that room.
    if (!inRoom_) EnterRoom();
}

void NetworkManager::ShowConnectionProblem(bool everConnected, const std::string& why) {
    online_ = false;
    SetShown(reconnectingMessage, false);
    Log::Warning(std::string("Online play ended: ") + (everConnected ? "" : "never connected, ") + why);
    // Whatever the player earned so far is on disk before anything else can go wrong.
    engine::PrefsStore::Instance().Save();
    SetShown(couldNotConnectMessage, !everConnected);
    SetShown(connectionLostMessage, everConnected);
    SetShown(connectionPanel, true);
}

void NetworkManager::BackToMenu() {
    engine::World::Current().time().timeScale = 1;
    engine::AudioListener::SetPause(false);
    engine::PrefsStore::Instance().Save();
    SceneRouting::LoadThroughLoader(SceneNames::Menu);
}

void NetworkManager::OnDestroyed() {
    // Leaving the game scene leaves the room: the others see this player's car go.
    if (online_) NetworkRoom::Instance().Disconnect();
    online_ = false;
}

REFLECT_TYPE(NetworkManager) {
    FIELD(joinedRoomObject);
    FIELD(connectionPanel);
    FIELD(couldNotConnectMessage);
    FIELD(connectionLostMessage);
    FIELD(reconnectingMessage);
    FIELD(timeoutSeconds);
    FIELD(reconnectSeconds);
    METHOD(BackToMenu);
}
