// Two real games and a room-server, each its own process, on the loopback: the play-throughs in
// tests/e2e/duo/NAME.host.script and NAME.guest.script run side by side. The guest starts once
// the host has its room, as a second player would. Skipped when the programs are not built.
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
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the children
// inherit this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Found relative to the running test program: from /b/tests/run it gives
// /b/app/room-server/room-server. If the link cannot be read, the result is a relative path, which
// the fixture's existence check then judges.
fs::path RoomServerProgram() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "room-server" / "room-server";
}

fs::path DuoScripts() { return fs::path(RAMPCITY_CONTENT_DIR).parent_path() / "tests" / "e2e" / "duo"; }

// A program run with its stderr (where the game and the server log) collected on a pipe.
class Child {
public:
    // Starts the program at once. If the pipe or the spawn fails, pid_ stays or becomes -1 and
    // Started() is false.
    Child(const fs::path& program, const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string path = program.string();
        // These pointers borrow from path and args, which both outlive the spawn call. The casts
        // are needed because posix_spawn takes non-const strings.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, reads can reach end of file once the child has gone.
        close(fds[1]);
        fd_ = fds[0];
        // Without this, Drain would block on an empty pipe and stall the polling of the other
        // children.
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    // A failed ASSERT leaves the test early, so a program still running is killed here, and waited
    // for so that no zombie remains.
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal.
        if (pid_ > 0) kill(pid_, signal);
    }
    // Reads what is there; the pipe must not fill up while the program runs.
    void Drain() {
        char buffer[4096];
        ssize_t n;
        while (fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0) log_.append(buffer, size_t(n));
    }
    bool Logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
    // Exit status once it has ended, else -1.
    int Status() {
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return -1;
            // Once reaped, the pid may be reused by the system, so neither Signal nor the
            // destructor may use it again.
            pid_ = -1;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Collects what the program wrote between the last read and its end.
            Drain();
        }
        return status_;
    }
    const std::string& Log() const { return log_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = -1;
    std::string log_;
};

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
// socket is closed so that the server can bind that port itself.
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

// Runs until `done` holds or `seconds` pass, keeping every pipe drained.
template <class Done>
bool RunUntil(std::vector<Child*> children, Done done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        // Drained before the test of `done`, so a condition on the log sees the newest output.
        for (Child* c : children) c->Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program that ended during the last sleep still counts.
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
    // Starts with one empty part, so a script without a restart line becomes a single launch.
    std::vector<std::string> parts(1);
    for (std::string line; std::getline(text, line);) {
        if (line == "# --- restart ---") parts.emplace_back();
        else parts.back() += line + "\n";
    }
    std::vector<Launch> launches;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The stem keeps the side, as in free_ride.host-run1.script, so host and guest can share
        // one folder.
        Launch launch{into / (script.stem().string() + "-run" + std::to_string(i + 1) + ".script"), ""};
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a game opens it.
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
        // TearDown also runs after a skip, when `work` is still empty.
        if (!work.empty()) fs::remove_all(work);
    }

    std::vector<std::string> GameArgs(const std::string& side, const Launch& launch, uint16_t port) {
        // All launches of one side share a data folder, so a later launch finds what an earlier
        // one saved; the two sides never share one.
        std::vector<std::string> args{"--headless", "--data-dir", (work / side).string(), "--server",
                                      "127.0.0.1:" + std::to_string(port), "--script", launch.script.string(),
                                      "--frames", "100000"};
        if (!launch.scene.empty()) args.insert(args.end(), {"--scene", launch.scene});
        return args;
    }
    // Every launch of a side but its last, one after another.
    void RunEarlierLaunches(const std::string& side, const std::vector<Launch>& launches, uint16_t port) {
        // Written as i + 1 < size because size() - 1 would wrap around on an empty list. A single
        // launch runs nothing here.
        for (size_t i = 0; i + 1 < launches.size(); ++i) {
            Child game(RAMPCITY_GAME_EXE, GameArgs(side, launches[i], port));
            ASSERT_TRUE(RunUntil({&game}, [&] { return game.Status() >= 0; }, 20)) << side << " launch " << i + 1;
            ASSERT_EQ(game.Status(), 0) << side << " launch " << i + 1 << ":\n" << game.Log();
        }
    }

    fs::path work;
};

TEST_F(OnlineTwoPlayers, BothMeetInOneFreeRideRoomAndSeeEachOthersCarDressedAndNamed) {
    const uint16_t port = FreeUdpPort();
    Child server(RoomServerProgram(), {"--port", std::to_string(port)});
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(RunUntil({&server}, [&] { return server.Logged("listening on"); }, 5)) << server.Log();
    const auto hostLaunches = SplitLaunches(DuoScripts() / "free_ride.host.script", work);
    const auto guestLaunches = SplitLaunches(DuoScripts() / "free_ride.guest.script", work);
    RunEarlierLaunches("host", hostLaunches, port);
    RunEarlierLaunches("guest", guestLaunches, port);
    // An ASSERT inside the helper only returns from the helper, so the test has to stop itself.
    if (HasFatalFailure()) return;

    Child host(RAMPCITY_GAME_EXE, GameArgs("host", hostLaunches.back(), port));
    ASSERT_TRUE(host.Started());
    // Also stops waiting when the host has ended, so a crash is reported at once; the next check
    // tells the two outcomes apart.
    ASSERT_TRUE(RunUntil({&server, &host}, [&] { return host.Logged("Joined Room") || host.Status() >= 0; }, 20))
        << host.Log();
    ASSERT_LT(host.Status(), 0) << "the host ended before the guest came:\n" << host.Log();

    Child guest(RAMPCITY_GAME_EXE, GameArgs("guest", guestLaunches.back(), port));
    ASSERT_TRUE(guest.Started());
    const auto bothEnded = [&] { return host.Status() >= 0 && guest.Status() >= 0; };
    const bool ended = RunUntil({&server, &host, &guest}, bothEnded, 40);
    EXPECT_TRUE(ended) << "the play-through did not finish";
    EXPECT_EQ(guest.Status(), 0) << guest.Log();
    EXPECT_EQ(host.Status(), 0) << host.Log();
    EXPECT_FALSE(guest.Logged("Joining to random room has failed!")) << "the guest found the host's room";

    // The server has to handle the signal and exit with 0; being killed by it would give 143,
    // which is 128 + 15.
    server.Signal(SIGTERM);
    ASSERT_TRUE(RunUntil({&server}, [&] { return server.Status() >= 0; }, 5));
    EXPECT_EQ(server.Status(), 0) << server.Log();
    EXPECT_TRUE(server.Logged("'34 HOST 01'") && server.Logged("'34 GUEST 02'")) << "both played on this server";
}

} // namespace
