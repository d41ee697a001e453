/*
 * Passes route questions from the asking thread to one worker, and its answers back, through two
 * one-place slots under a single mutex. Ask overwrites the waiting question, Run empties that slot
 * and searches unlocked, and Take empties the finished slot.
 */
#include "platform/nav/RoutePlanner.h"

namespace platform {

RoutePlanner::RoutePlanner(std::shared_ptr<const RouteGraph> graph)
    : graph_(std::move(graph)), thread_([this] { Run(); }) {}

RoutePlanner::~RoutePlanner() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could test it, miss the change and then sleep through
        // the notification.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RoutePlanner::Ask(Question question) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(question);
    }
    wake_.notify_one();
}

std::optional<RoutePlanner::Answer> RoutePlanner::Take() {
    std::lock_guard lock(mutex_);
    // taken_ starts at 0, so an answer with id 0 is never handed out.
    if (!done_ || done_->id <= taken_) return std::nullopt;
    taken_ = done_->id;
    std::optional<Answer> out = std::move(done_);
    // Moving out leaves the optional engaged, so it is emptied by hand.
    done_.reset();
    return out;
}

void RoutePlanner::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void RoutePlanner::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_; });
        if (stop_) return;
        Question question = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        // The graph is read-only: searching it needs no lock.
        Answer answer{question.id, graph_->Find(question.start, question.goal, question.closed)};
        lock.lock();
        busy_ = false;
        if (!done_ || done_->id < answer.id) done_ = std::move(answer);
        if (!waiting_) idle_.notify_all();
    }
}

} // namespace platform
