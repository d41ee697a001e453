#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "online/ServerAddress.h"

namespace platform::net {
class RoomServer;
}

// Which room server online play uses: the one given on the command line (`game --server
// HOST:PORT`), else the one stored under "serverAddress", else a room server started inside
// this process on the loopback, so online play works with nothing set up. The server started
// here lives as long as the world, so going back to the menu and online again finds the same
// one.
class ServerChoice : public engine::WorldService {
public:
    static ServerChoice& Instance();

    ServerChoice();
    ~ServerChoice() override;

    void SetCommandLineAddress(const ServerAddress& address) { commandLine_ = address; }

    // Where to connect now, with a log line saying which choice it is. False with `error` when
    // the server of last resort cannot be started either.
    bool Choose(ServerAddress& out, std::string& error);

    // The room server inside this process, or null while none was needed.
    platform::net::RoomServer* EmbeddedServer() const { return embedded_.get(); }

private:
    bool StartEmbedded(std::string& error);

    std::optional<ServerAddress> commandLine_;
    std::unique_ptr<platform::net::RoomServer> embedded_;
};
