#pragma once
// Tests that start real programs (the game, the room-server) and read what they log on stderr.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program run with its stderr collected on a pipe. The pipe is read without blocking, and must
// be read (Drain, or any of the waits) while the program runs so it never fills up and stalls the
// program. A child still running when this goes away is killed.
class ChildProcess {
public:
    // `environment` holds "NAME=value" entries added to this process's own environment, replacing
    // variables of the same name.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {}) {
        const std::string path = program.string();
        int fds[2];
        // Close-on-exec keeps other children started later from holding this pipe open; the
        // dup2 onto stderr below gives the child its own inheritable copy.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            log_ = "could not start " + path + ": pipe: " + std::strerror(errno) + "\n";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);

        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        std::vector<std::string> variables = MergedEnvironment(environment);
        std::vector<char*> envp;
        for (auto& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);

        const int error = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        started_ = error == 0;
        if (!started_) {
            pid_ = -1;
            log_ = "could not start " + path + ": " + std::strerror(error) + "\n";
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether the program was started (it may have ended since).
    bool Started() const { return started_; }
    // The child's process id while it runs (for reading /proc), else -1.
    pid_t Pid() const { return pid_; }

    // Only while the child runs: once reaped its id may belong to another process.
    void Signal(int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }

    // Takes whatever the child has written so far.
    void Drain() {
        if (fd_ < 0 || eof_) return;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) log_.append(buffer, size_t(n));
            else if (n == 0) eof_ = true;
            if (n <= 0) break;
        }
    }

    bool Logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
    // Everything read from the child's stderr (or why it could not be started).
    const std::string& Log() const { return log_; }

    // Whether `text` was logged within `maxWait`; gives up early once the child closed its stderr.
    bool WaitForText(const std::string& text, std::chrono::milliseconds maxWait = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + maxWait;
        Drain();
        while (!Logged(text) && !eof_ && fd_ >= 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, 20);
            Drain();
        }
        return Logged(text);
    }

    // The exit status once the child has ended (128 + the signal when a signal ended it), else -1.
    int Status() {
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return -1;
            pid_ = -1;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            Drain();
        }
        return status_;
    }

    // The exit status, waiting at most `maxWait` and reading the pipe meanwhile; -1 if it still runs.
    int WaitForExit(std::chrono::milliseconds maxWait = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + maxWait;
        for (;;) {
            Drain();
            if (Status() >= 0 || !Started()) return Status();
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            if (eof_ || fd_ < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                pollfd p{fd_, POLLIN, 0};
                poll(&p, 1, 5);
            }
        }
    }

private:
    static std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
        const auto nameOf = [](const std::string& v) { return v.substr(0, v.find('=')); };
        std::vector<std::string> merged;
        for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
            const std::string variable = *e;
            bool replaced = false;
            for (const auto& x : extra) replaced = replaced || nameOf(x) == nameOf(variable);
            if (!replaced) merged.push_back(variable);
        }
        merged.insert(merged.end(), extra.begin(), extra.end());
        return merged;
    }

    pid_t pid_ = -1;
    bool started_ = false;
    int fd_ = -1;
    int status_ = -1;
    bool eof_ = false;
    std::string log_;
};

// A port on the loopback that was free a moment ago (the system's pick), or 0 if none could be
// had: for UDP (SOCK_DGRAM) or TCP (SOCK_STREAM).
inline uint16_t FreePort(int socketType) {
    const int s = socket(AF_INET, socketType, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    close(s);
    return ok ? ntohs(a.sin_port) : 0;
}
inline uint16_t FreeUdpPort() { return FreePort(SOCK_DGRAM); }
inline uint16_t FreeTcpPort() { return FreePort(SOCK_STREAM); }

// A program of the build tree, by its path from the build root ("app/room-server/room-server").
// The unit tests run from <build root>/tests; the program may not have been built.
inline std::filesystem::path BuiltProgram(const std::filesystem::path& fromBuildRoot) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / fromBuildRoot;
}
