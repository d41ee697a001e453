/*
 * Collects callbacks from several threads under a mutex and runs them in posting order on the
 * thread that calls Drain.
 */
#include "platform/adsdk/MainThreadQueue.h"

namespace platform::ads {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that a callback may itself call Post without deadlocking.
        work.swap(pending_);
    }
    for (auto& w : work) w();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace platform::ads
