// The room-server program itself, found beside the unit tests in the build tree. Skipped when
// it was not built.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "NetTestKit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace nettest;

fs::path ServerProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / "room-server" / "room-server";
}

// Runs the program with `args`, its stderr on a pipe.
struct Running {
    pid_t pid = -1;
    int stderrFd = -1;
    std::string text;

    explicit Running(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string program = ServerProgram().string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        stderrFd = fds[0];
        fcntl(stderrFd, F_SETFL, O_NONBLOCK);
    }
    ~Running() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (stderrFd >= 0) close(stderrFd);
    }
    void Read() {
        char buffer[512];
        ssize_t n;
        while ((n = read(stderrFd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    }
    bool WaitForText(const std::string& part, int maxMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (text.find(part) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{stderrFd, POLLIN, 0};
            poll(&p, 1, 20);
            Read();
        }
        return text.find(part) != std::string::npos;
    }
    // The exit status, waiting at most `maxMs`; -1 if it is still running.
    int Exit(int maxMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                Read();
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
};

uint16_t FreeUdpPort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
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
    };
    for (const auto& args : cases) {
        Running server(args);
        ASSERT_GT(server.pid, 0);
        EXPECT_EQ(server.Exit(), 2) << args[0];
        EXPECT_EQ(std::count(server.text.begin(), server.text.end(), '\n'), 1) << server.text;
        EXPECT_EQ(server.text.rfind("room-server: ", 0), 0u) << server.text;
    }
}

TEST_F(RoomServerExecutable, ServesPlayersAndStopsCleanlyOnEitherSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        const uint16_t port = FreeUdpPort();
        Running server({"--port", std::to_string(port), "--max-players-per-room", "3"});
        ASSERT_TRUE(server.WaitForText("listening on 127.0.0.1:" + std::to_string(port))) << server.text;
        EXPECT_NE(server.text.find("3 players per room"), std::string::npos);

        NetClient client; // the game's own catalog, which the program serves
        ASSERT_TRUE(client.Connect("127.0.0.1", port));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!client.IsConnected() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(client.IsConnected());

        kill(server.pid, signal);
        EXPECT_EQ(server.Exit(), 0) << server.text;
        EXPECT_NE(server.text.find("connected"), std::string::npos) << "the join is logged";
    }
}

} // namespace
