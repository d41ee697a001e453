// The standalone room server. Signals are taken by sigwait on the main thread while the
// server pumps on its own, so no handler has to touch shared state.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/room-server/ServerOptions.h"
#include "engine/log/Log.h"
#include "platform/net/RoomServer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    std::optional<platform::net::RoomServerConfig> config = ParseServerOptions(args, error, help);
    if (!config) {
        std::fprintf(stderr, "room-server: %s\n", error.c_str());
        return 2;
    }
    if (help) {
        std::fputs(ServerOptionsHelp().c_str(), stdout);
        return 0;
    }

    // Blocked before the server thread starts, so the thread inherits the mask and the signals
    // wait for sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const uint16_t port = config->port;
    platform::net::RoomServer server(std::move(*config));
    if (!server.StartInProcess(port)) {
        std::fprintf(stderr, "room-server: cannot listen on %s:%u\n", server.Config().bindAddress.c_str(),
                     unsigned(port));
        return 1;
    }
    int received = 0;
    sigwait(&signals, &received);
    engine::Log::Info(std::string("Room server stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
    return 0;
}
