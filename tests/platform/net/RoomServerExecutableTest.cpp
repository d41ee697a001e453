// The room-server program itself, found beside the unit tests in the build tree. Skipped when
// it was not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ChildProcess.h"
#include "NetTestKit.h"

namespace {

namespace fs = std::filesystem;
using namespace nettest;

fs::path ServerProgram() { return BuiltProgram("app/room-server/room-server"); }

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

} // namespace
