#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/nav/RouteGraph.h"

namespace platform {

// Plans routes on a thread of its own. The main thread asks (a newer question replaces one not
// yet started) and takes the latest answer when it comes: an answer is handed over whole, under
// the lock, so the main thread never sees a route half written.
class RoutePlanner {
public:
    struct Question {
        uint64_t id = 0;
        engine::Vec3 start, goal;
        RouteGraph::Closed closed;
    };
    struct Answer {
        uint64_t id = 0;
        RouteGraph::Route route;
    };

    explicit RoutePlanner(std::shared_ptr<const RouteGraph> graph);
    ~RoutePlanner(); // waits for the search under way, then the thread ends
    RoutePlanner(const RoutePlanner&) = delete;
    RoutePlanner& operator=(const RoutePlanner&) = delete;

    void Ask(Question question);
    // The newest answer not taken yet; an answer to an older question than one already taken
    // is never handed out.
    std::optional<Answer> Take();
    // Blocks until no question waits or runs (tests, and a scene that must not lose a route).
    void WaitIdle();

private:
    void Run();

    std::shared_ptr<const RouteGraph> graph_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Question> waiting_;
    std::optional<Answer> done_;
    uint64_t taken_ = 0; // id of the last answer handed out
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace platform
