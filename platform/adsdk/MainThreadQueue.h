#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace platform::ads {

// Work handed to the game's main thread. An ad SDK answers on threads of its own; whatever it
// reports is posted here and run at the next frame's input turn, so every ad event reaches the
// game where its hooks run, one after another.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while it runs waits for the next one.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace platform::ads
