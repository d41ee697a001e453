// The room-server program itself, found beside the unit tests in the build tree. Skipped when
// it was not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "tests/ChildProcess.h"
#include "tests/platform/net/HostileCrowd.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

namespace fs = std::filesystem;
using namespace nettest;

fs::path ServerProgram() { return BuiltProgram("app/room-server/room-server"); }

// Resident memory of a running process, in megabytes; -1 when it cannot be read.
double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

class RoomServerExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ServerProgram())) GTEST_SKIP() << "room-server is not built";
    }
};

TEST_F(RoomServerExecutable, BadOptionsExitWithOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "seventy"}, {"--port", "0"}, {"--port", "70000"}, {"--port"}, {"--max-players-per-room", "0"},
        {"--max-players-per-room", "65"}, {"--bind", "not-an-address"}, {"--verbose"}, {"extra"},
        {"--max-connections", "0"}, {"--max-connections-per-address", "5000"}, {"--messages-per-second", "0"},
        {"--hello-timeout-ms", "1.5"}, {"--damage-reach-metres", "far"}, {"--byte-burst", "1e3"},
        {"--reserved-connections"}, {"--max-waiting-messages-per-client", "-1"},
        {"--directory", "localhost:6379"}, {"--directory", "redis://a b:1"}, {"--public-host", "a b"},
        {"--public-host", "host:1"}, {"--rejoin-grace-ms", "soon"}, {"--config", "/no/such/file"}, {"--config"},
    };
    for (const auto& args : cases) {
        ChildProcess server(ServerProgram(), args);
        ASSERT_TRUE(server.Started()) << server.Log();
        EXPECT_EQ(server.WaitForExit(), 2) << args[0];
        EXPECT_EQ(std::count(server.Log().begin(), server.Log().end(), '\n'), 1) << server.Log();
        EXPECT_EQ(server.Log().rfind("room-server: ", 0), 0u) << server.Log();
    }
}

TEST_F(RoomServerExecutable, ServesPlayersAndStopsCleanlyOnEitherSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        const uint16_t port = FreeUdpPort();
        ChildProcess server(ServerProgram(), {"--port", std::to_string(port), "--max-players-per-room", "3"});
        ASSERT_TRUE(server.WaitForText("listening on 127.0.0.1:" + std::to_string(port))) << server.Log();
        EXPECT_TRUE(server.Logged("3 players per room")) << server.Log();

        NetClient client; // the game's own catalog, which the program serves
        ASSERT_TRUE(client.Connect("127.0.0.1", port));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!client.IsConnected() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(client.IsConnected());

        server.Signal(signal);
        EXPECT_EQ(server.WaitForExit(), 0) << server.Log();
        EXPECT_TRUE(server.Logged("connected")) << "the join is logged";
    }
}

TEST_F(RoomServerExecutable, LimitsGivenOnTheCommandLineApply) {
    const uint16_t port = FreeUdpPort();
    // A rate takes a fraction; the server would exit at once on a value it refused.
    ChildProcess server(ServerProgram(), {"--port", std::to_string(port), "--hello-timeout-ms", "300",
                                          "--damage-hits-per-second", "0.5"});
    ASSERT_TRUE(server.WaitForText("listening on")) << server.Log();
    RawPeer silent; // connects and never says hello
    ASSERT_TRUE(silent.Connect(port));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!silent.disconnected && std::chrono::steady_clock::now() < deadline) {
        silent.Poll();
        server.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(silent.disconnected);
    EXPECT_EQ(silent.disconnectCode, uint32_t(ErrorCode::Unauthorised));
    ASSERT_NE(silent.Last<ErrorMsg>(), nullptr);
    EXPECT_EQ(silent.Last<ErrorMsg>()->text, "no hello within 300 ms");
}

// Options from a file, one a line without the dashes, under what the command line says.
TEST_F(RoomServerExecutable, AConfigFileGivesOptionsTheCommandLineOverrides) {
    const fs::path file = fs::temp_directory_path() / ("rampcity-room-server-" + std::to_string(getpid()) + ".conf");
    const uint16_t port = FreeUdpPort();
    std::ofstream(file) << "# a test server\n\nport " << port << "\nmax-players-per-room 3\nhello-timeout-ms 300\n";
    {
        ChildProcess server(ServerProgram(), {"--config", file.string(), "--max-players-per-room", "5"});
        ASSERT_TRUE(server.WaitForText("listening on 127.0.0.1:" + std::to_string(port))) << server.Log();
        EXPECT_TRUE(server.Logged("5 players per room")) << server.Log();
    }
    std::ofstream(file) << "port\n";
    ChildProcess broken(ServerProgram(), {"--config", file.string()});
    EXPECT_EQ(broken.WaitForExit(), 2);
    EXPECT_NE(broken.Log().find(":1: expected 'option value'"), std::string::npos) << broken.Log();
    fs::remove(file);
}

// A client that starts many packets and never finishes them: the pieces ENet holds for the rest
// are the server's memory. A third of the crowd starts packets far larger than any message, a
// third message-sized ones, and a third sends one unfinished packet and then a stream of tiny
// ones that all wait behind it; a hundred of them must leave the server small.
TEST_F(RoomServerExecutable, PacketsThatNeverFinishCostTheServerLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside: resident memory says nothing here";
#endif
    const uint16_t port = FreeUdpPort();
    ChildProcess server(ServerProgram(), {"--port", std::to_string(port), "--max-connections-per-address", "200"});
    ASSERT_TRUE(server.WaitForText("listening on")) << server.Log();
    const double idleMb = ResidentMegabytes(server.Pid());
    ASSERT_GT(idleMb, 0);

    HostileCrowd crowd("127.0.0.1", 100);
    ASSERT_TRUE(crowd.Ok());
    crowd.ConnectAll(port, 100);
    const auto connectBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (crowd.Connected() < 100 && std::chrono::steady_clock::now() < connectBy) {
        crowd.Service();
        server.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(crowd.Connected(), 100u);

    for (size_t i = 2; i < crowd.Peers().size(); i += 3) HostileCrowd::SendUnfinished(crowd.Peers()[i], kMaxMessageBytes, 1);
    double peakMb = idleMb;
    const auto attackUntil = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (std::chrono::steady_clock::now() < attackUntil && peakMb < 100) {
        for (size_t i = 0; i < crowd.Peers().size(); ++i) {
            ENetPeer* peer = crowd.Peers()[i];
            // Keeps a little queued, as much as the peer's window lets out.
            while (HostileCrowd::Queued(peer) < 32 && peer->state == ENET_PEER_STATE_CONNECTED) {
                if (i % 3 == 0) HostileCrowd::SendUnfinished(peer, 64 * 1024, 16);
                else if (i % 3 == 1) HostileCrowd::SendUnfinished(peer, kMaxMessageBytes, 1);
                else HostileCrowd::SendUnfinished(peer, 1, 1); // tiny, and all waiting behind the first
            }
        }
        crowd.Service();
        server.Drain();
        peakMb = std::max(peakMb, ResidentMegabytes(server.Pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LT(peakMb, 100) << "idle " << idleMb << " MB";
    size_t cut = 0;
    for (size_t at = server.Log().find("cut off"); at != std::string::npos; at = server.Log().find("cut off", at + 1)) ++cut;
    std::printf("room-server resident memory: idle %.1f MB, peak %.1f MB under 100 unfinished senders (%zu cut off)\n",
                idleMb, peakMb, cut);

    // It still serves a player.
    NetClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!client.IsConnected() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        crowd.Service();
        server.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(client.IsConnected());
}

} // namespace
