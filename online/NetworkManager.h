#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "platform/net/NetworkRoom.h"

// The game scene's way online. On its first frame, when the context says online, it connects
// to the chosen room server, joins the lobby of the player's mode and level, then any room of
// it (or a new one when none has space), and once in the room spawns the player's car over the
// network. Other players' cars get their driver's name over them. When the connection drops it
// shows that it is reconnecting and tries for a while to get back: into the same room with the
// same car when the room is still there, else into another room of the level, where the car
// carries on. When the server cannot be reached, or the connection cannot be had back, the
// player is told and offered the way back to the menu; leaving the scene leaves the room.
// Playing alone, it removes its own object.
class NetworkManager : public engine::Behaviour, private platform::net::NetworkRoomCallbacks {
public:
    // Shown once the room is joined.
    engine::Ref<engine::SceneObject> joinedRoomObject;
    // The message panel, and in it one message for each way online play can end early.
    engine::Ref<engine::SceneObject> connectionPanel;
    engine::Ref<engine::SceneObject> couldNotConnectMessage;
    engine::Ref<engine::SceneObject> connectionLostMessage;
    // Shown while a dropped connection is being got back.
    engine::Ref<engine::SceneObject> reconnectingMessage;
    // How long the server may stay silent, while connecting or after, before the connection
    // counts as lost (seconds).
    float timeoutSeconds = 8;
    // How long a dropped connection is tried again before the player is told it is lost
    // (seconds; 0 tells at once).
    float reconnectSeconds = 20;

    // The panel's button.
    void BackToMenu();

    void OnActivated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    void Connect();
    void ShowConnectionProblem(bool everConnected, const std::string& why);
    // Shows the room's objects and spawns the player's car, once.
    void EnterRoom();

    void OnConnectedToServer(const platform::net::PlayerInfo& self) override;
    void OnJoinedLobby(const std::string& lobby) override;
    void OnJoinRandomFailed(const std::string& reason) override;
    void OnJoinedRoom(const std::string& room) override;
    void OnRemoteViewSpawned(platform::net::NetworkView& view) override;
    void OnDisconnected(const platform::net::DisconnectInfo& info) override;
    void OnReconnecting() override;
    void OnReconnected(const std::string& room, bool sameRoom) override;

    bool online_ = false;    // this manager opened the connection
    bool connected_ = false; // and the server welcomed it
    bool inRoom_ = false;    // and the car went into a room
    double connectingSince_ = 0; // unscaled seconds
};
