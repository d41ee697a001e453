/*
 * Keeps a process-wide quit flag and starts an external program to show an address. OpenURL copies
 * the opener's name under its mutex, spawns that program with the address as its one argument, and
 * leaves the waiting to a detached thread so the caller is not held up.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {
namespace {
std::atomic<bool> gQuit{false};
std::mutex gOpenerMutex;
std::string gOpener = "xdg-open";
} // namespace

void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }
void Application::ResetQuit() { gQuit = false; }

void Application::SetUrlOpener(std::string program) {
    std::lock_guard lock(gOpenerMutex);
    gOpener = std::move(program);
}

bool Application::OpenURL(const std::string& url) {
    std::string opener;
    {
        // Copied out so the lock is not held while the process is being spawned.
        std::lock_guard lock(gOpenerMutex);
        opener = gOpener;
    }
    if (url.empty()) {
        Log::Warning("OpenURL: no address given");
        return false;
    }
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Zero means the program was started; its exit status is not reported to the caller.
    int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("OpenURL: cannot start " + opener);
        return false;
    }
    Log::Info("Opening " + url);
    // Reap the opener in the background so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace engine
