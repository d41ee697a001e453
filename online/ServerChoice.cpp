/*
 * Tries the sources of a server address in a fixed order and returns at the first usable one, so a
 * server is started in this process only when the other two give nothing. That server is kept
 * between calls and reused while it runs.
 */
#include "online/ServerChoice.h"

#include "career/CareerKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/net/RoomServer.h"
#include "platform/vehicle/NetworkCarSync.h"

ServerChoice& ServerChoice::Instance() { return engine::World::Current().Service<ServerChoice>(); }

// Defined here because the header only forward-declares RoomServer, and the unique_ptr member
// needs the complete type.
ServerChoice::ServerChoice() = default;

ServerChoice::~ServerChoice() {
    if (embedded_) embedded_->Stop();
}

bool ServerChoice::Choose(ServerAddress& out, std::string& error) {
    if (commandLine_) {
        out = *commandLine_;
        engine::Log::Info("Online: using the room server given on the command line, " + out.ToString());
        return true;
    }
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    if (prefs.HasKey(CareerKeys::serverAddress)) {
        const std::string stored = prefs.GetString(CareerKeys::serverAddress);
        std::string why;
        // The parse error goes to `why`, not to `error`, since the call can still succeed through
        // the embedded server.
        if (ServerAddress::Parse(stored, out, why)) {
            engine::Log::Info("Online: using the room server stored under \"serverAddress\", " + out.ToString());
            return true;
        }
        // A bad setting must not keep the player from playing: the local server still works.
        engine::Log::Error("Online: ignoring the stored \"serverAddress\": " + why);
    }
    if (!StartEmbedded(error)) return false;
    // Read only after StartEmbedded has succeeded, as the port is picked at start and changes if a
    // stopped server is replaced.
    out = {"127.0.0.1", embedded_->Port()};
    engine::Log::Info("Online: using the room server inside the game, " + out.ToString());
    return true;
}

bool ServerChoice::StartEmbedded(std::string& error) {
    if (embedded_ && embedded_->IsRunning()) return true;
    embedded_ = std::make_unique<platform::net::RoomServer>(platform::NetworkCarSync::RoomServerSettings());
    // Any free port: a second game on the same machine, or a room-server, may hold the usual one.
    if (!embedded_->StartInProcess(0)) {
        // Dropping the failed server keeps EmbeddedServer() null and lets the next Choose try
        // afresh.
        embedded_.reset();
        error = "the room server inside the game could not start";
        engine::Log::Error("Online: " + error);
        return false;
    }
    engine::Log::Info("Online: started a room server inside the game on 127.0.0.1:" +
                      std::to_string(embedded_->Port()));
    return true;
}
