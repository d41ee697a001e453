#include "platform/net/RoomServer.h"

#include <pthread.h>

#include "engine/log/Log.h"
#include "platform/net/RoomHost.h"

namespace platform::net {

RoomServer::RoomServer(RoomServerConfig config) : host_(std::make_unique<RoomHost>(std::move(config))) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Open(std::string& error) {
    const bool ok = host_->Open(error);
    port_ = host_->Port();
    return ok;
}

void RoomServer::Pump(int waitMs) { host_->Pump(waitMs); }

void RoomServer::Close() {
    host_->Close();
    port_ = 0;
}

bool RoomServer::IsOpen() const { return host_->IsOpen(); }

bool RoomServer::StartInProcess() { return StartInProcess(host_->Config().port); }

bool RoomServer::StartInProcess(uint16_t port) {
    if (IsRunning()) return true;
    // The port is fixed before the thread starts, so only that thread ever touches the host.
    RoomServerConfig config = host_->Config();
    config.port = port;
    host_ = std::make_unique<RoomHost>(std::move(config));
    std::string error;
    if (!Open(error)) {
        engine::Log::Error("Room server: " + error);
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "room-server"); // so it stands out in top and gdb
        // Short waits keep Stop prompt; messages wake the wait as soon as they arrive.
        while (!stop_.load()) host_->Pump(5);
    });
    return true;
}

void RoomServer::Stop() {
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
    Close();
}

RoomServerStats RoomServer::Stats() const {
    RoomServerStats stats;
    host_->FillStats(stats);
    return stats;
}

const RoomServerConfig& RoomServer::Config() const { return host_->Config(); }

} // namespace platform::net
