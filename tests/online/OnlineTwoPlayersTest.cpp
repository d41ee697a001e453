// Two real games and a room-server, each its own process, on the loopback: the play-throughs in
// tests/e2e/duo/NAME.host.script and NAME.guest.script run side by side. The guest starts as
// soon as the host has its room, so both drop in over the same spawn point at about the same
// time. Skipped when the programs are not built.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/ChildProcess.h"
#include "tests/platform/net/UdpRelay.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path RoomServerProgram() { return BuiltProgram("app/room-server/room-server"); }

fs::path DuoScripts() { return fs::path(RAMPCITY_CONTENT_DIR).parent_path() / "tests" / "e2e" / "duo"; }

// Runs until `done` holds or `seconds` pass, keeping every pipe drained.
template <class Done>
bool RunUntil(std::vector<ChildProcess*> children, Done done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        for (ChildProcess* c : children) c->Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A play-through's launches, split as tests/e2e/RunScript.cmake splits them: each part after a
// "# --- restart ---" line is the next launch on the same data folder, and may name its start
// scene with "# scene: NAME".
struct Launch {
    fs::path script;
    std::string scene;
};
std::vector<Launch> SplitLaunches(const fs::path& script, const fs::path& into) {
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> parts(1);
    for (std::string line; std::getline(text, line);) {
        if (line == "# --- restart ---") parts.emplace_back();
        else parts.back() += line + "\n";
    }
    std::vector<Launch> launches;
    for (size_t i = 0; i < parts.size(); ++i) {
        Launch launch{into / (script.stem().string() + "-run" + std::to_string(i + 1) + ".script"), ""};
        std::ofstream(launch.script) << parts[i];
        std::smatch scene;
        if (std::regex_search(parts[i], scene, std::regex("# scene: ([A-Za-z0-9_]+)"))) launch.scene = scene[1];
        launches.push_back(launch);
    }
    return launches;
}

class OnlineTwoPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(RoomServerProgram()) || !fs::exists(RAMPCITY_GAME_EXE))
            GTEST_SKIP() << "the game or the room-server is not built";
        work = fs::temp_directory_path() / ("rampcity-duo-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        if (!work.empty()) fs::remove_all(work);
    }

    std::vector<std::string> GameArgs(const std::string& side, const Launch& launch, uint16_t port) {
        std::vector<std::string> args{"--headless", "--data-dir", (work / side).string(), "--server",
                                      "127.0.0.1:" + std::to_string(port), "--script", launch.script.string(),
                                      "--frames", "100000"};
        if (!launch.scene.empty()) args.insert(args.end(), {"--scene", launch.scene});
        return args;
    }
    // Every launch of a side but its last, one after another.
    void RunEarlierLaunches(const std::string& side, const std::vector<Launch>& launches, uint16_t port) {
        for (size_t i = 0; i + 1 < launches.size(); ++i) {
            ChildProcess game(RAMPCITY_GAME_EXE, GameArgs(side, launches[i], port));
            ASSERT_TRUE(RunUntil({&game}, [&] { return game.Status() >= 0; }, 60)) << side << " launch " << i + 1;
            ASSERT_EQ(game.Status(), 0) << side << " launch " << i + 1 << ":\n" << game.Log();
        }
    }

    // The play-through pair tests/e2e/duo/NAME.*.script, to the end of both. With `cutGuestsLine`
    // the guest plays through a relay that is cut a few seconds after it joins the room and
    // restored once it says it is reconnecting.
    void PlayDuo(const std::string& name, bool cutGuestsLine = false) {
        const uint16_t port = FreeUdpPort();
        ChildProcess server(RoomServerProgram(), {"--port", std::to_string(port)});
        ASSERT_TRUE(server.Started()) << server.Log();
        ASSERT_TRUE(RunUntil({&server}, [&] { return server.Logged("listening on"); }, 5)) << server.Log();
        const auto hostLaunches = SplitLaunches(DuoScripts() / (name + ".host.script"), work);
        const auto guestLaunches = SplitLaunches(DuoScripts() / (name + ".guest.script"), work);
        RunEarlierLaunches("host", hostLaunches, port);
        RunEarlierLaunches("guest", guestLaunches, port);
        if (HasFatalFailure()) return;

        ChildProcess host(RAMPCITY_GAME_EXE, GameArgs("host", hostLaunches.back(), port));
        ASSERT_TRUE(host.Started()) << host.Log();
        ASSERT_TRUE(RunUntil({&server, &host}, [&] { return host.Logged("Joined Room") || host.Status() >= 0; }, 60))
            << host.Log();
        // The second player comes at once, while the first car is still dropping in or standing
        // on the spawn point: it must land beside it and both drive.
        nettest::UdpRelay line(port);
        ChildProcess guest(RAMPCITY_GAME_EXE, GameArgs("guest", guestLaunches.back(), cutGuestsLine ? line.Port() : port));
        ASSERT_TRUE(guest.Started()) << guest.Log();
        const auto bothEnded = [&] { return host.Status() >= 0 && guest.Status() >= 0; };
        if (cutGuestsLine) {
            ASSERT_TRUE(RunUntil({&server, &host, &guest}, [&] { return guest.Logged("Joined Room"); }, 60));
            // Long enough for both to meet each other's cars; the scripts wait for that anyway.
            RunUntil({&server, &host, &guest}, [] { return false; }, 4);
            line.Cut();
            EXPECT_TRUE(RunUntil({&server, &host, &guest}, [&] { return guest.Logged("reconnecting"); }, 60));
            line.Restore();
        }
        // Both drive and watch the other drive before the guest leaves: generous for a loaded machine.
        const bool ended = RunUntil({&server, &host, &guest}, bothEnded, 90);
        EXPECT_TRUE(ended) << "the play-through did not finish";
        EXPECT_EQ(guest.Status(), 0) << guest.Log();
        EXPECT_EQ(host.Status(), 0) << host.Log();
        EXPECT_FALSE(guest.Logged("Joining to random room has failed!")) << "the guest found the host's room";

        if (cutGuestsLine) {
            EXPECT_FALSE(host.Logged("'34 GUEST 02' timed out")) << "the guest's car never left the host's game";
            EXPECT_TRUE(server.Logged("'34 GUEST 02'") && server.Logged("rejoined room")) << server.Log();
        }
        server.Signal(SIGTERM);
        ASSERT_TRUE(RunUntil({&server}, [&] { return server.Status() >= 0; }, 5));
        EXPECT_EQ(server.Status(), 0) << server.Log();
        EXPECT_TRUE(server.Logged("'34 HOST 01'") && server.Logged("'34 GUEST 02'")) << "both played on this server";
    }

    fs::path work;
};

TEST_F(OnlineTwoPlayers, BothMeetInOneFreeRideRoomAndSeeEachOthersCarDressedAndNamed) { PlayDuo("free_ride"); }

// On a career level both always draw the same spot: the second car drops in beside the first,
// which still stands there, and both drive down the ramp.
TEST_F(OnlineTwoPlayers, BothDropInOnTheMegaRampStartTogetherAndDriveDownIt) { PlayDuo("mega_ramp"); }

// One player gets out of the car and walks; the other sees the walking avatar beside that car,
// walking, and gone again once its player is back in.
TEST_F(OnlineTwoPlayers, OneGetsOutAndWalksAndTheOtherSeesTheAvatar) { PlayDuo("walk"); }

// One player's line goes quiet for a while (a tunnel): that player's game says it is
// reconnecting and comes back to the same room with the same car; the other sees that car stand
// still and move on, never leave and come back.
TEST_F(OnlineTwoPlayers, OnesLineGoesForAWhileAndTheyPlayOnInTheSameRoom) {
    PlayDuo("reconnect", true);
}

} // namespace
