/*
 * Drives coroutines and delayed method calls from a single Update per frame. Start runs a sequence
 * at once to its first wait; the awaitable then looks up the current World's scheduler, which
 * writes the wait into the entry on top of runningStack_. Update later asks IsDue about each entry
 * and resumes those whose wait is over. An ended or stopped entry loses its coroutine frame in
 * Finish but stays in entries_ until Compact, so loops and references remain valid while sequences
 * start or stop one another.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Swallowing the error lets the coroutine reach its final suspend as if it had returned. An
// awaited inner sequence that throws therefore ends alone, and the one awaiting it carries on.
void TimedSequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown error");
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const { World::Current().scheduler().WaitScaled(h, seconds); }
void WaitSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    World::Current().scheduler().WaitRealtime(h, seconds);
}
void WaitFrames::await_suspend(std::coroutine_handle<> h) const { World::Current().scheduler().WaitForFrames(h, frames); }
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    World::Current().scheduler().WaitForCondition(h, condition);
}

Scheduler::~Scheduler() {
    // Entries hold plain coroutine handles, which free nothing themselves, so frames still
    // suspended are destroyed here.
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

Scheduler::Entry* Scheduler::Running() { return runningStack_.empty() ? nullptr : runningStack_.back(); }

SequenceId Scheduler::Start(Behaviour& owner, TimedSequence sequence) {
    // Release takes the frame away from the argument's destructor, so each path below must destroy
    // it or store it in an entry.
    TimedSequence::Handle root = sequence.Release();
    if (!root) return 0;
    if (!owner.Owner() || !owner.Owner()->activeInHierarchy()) {
        Log::Warning("A timed sequence cannot start on the inactive object " +
                     (owner.Owner() ? owner.Owner()->Path() : std::string("(none)")));
        root.destroy();
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->root = root;
    entry->resumePoint = root;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Counted before the first step, because a sequence without waits reaches Finish inside
    // Resume, which takes the count down again.
    ++owner.sequenceCount_;
    SequenceId id = e.id;
    Resume(e);
    return id;
}

void Scheduler::Resume(Entry& e) {
    e.wait = WaitKind::None;
    e.running = true;
    // A stack, since a running sequence may start another: the inner one's waits must land on its
    // own entry, and the outer one is on top again afterwards.
    runningStack_.push_back(&e);
    e.resumePoint.resume();
    runningStack_.pop_back();
    e.running = false;
    // Checks root rather than resumePoint, which may be an inner awaited sequence; only the root
    // being done ends the whole chain.
    if (e.cancelled || e.root.done()) Finish(e);
}

void Scheduler::Finish(Entry& e) {
    if (!e.root) return;
    e.root.destroy();
    e.root = {};
    e.cancelled = true;
    if (e.owner) --e.owner->sequenceCount_;
    e.owner = nullptr;
    needsCompact_ = true;
}

void Scheduler::Stop(SequenceId id) {
    for (auto& e : entries_) {
        if (e->id != id || !e->root) continue;
        e->cancelled = true;
        // A coroutine can't be destroyed while it is executing, so a running one is only flagged
        // and Resume finishes it once it suspends.
        if (!e->running) Finish(*e);
    }
}

void Scheduler::StopAllOf(Behaviour& owner) {
    for (auto& e : entries_) {
        if (e->owner != &owner || !e->root) continue;
        e->cancelled = true;
        // A sequence that stops itself finishes once it has suspended.
        if (!e->running) Finish(*e);
    }
}

bool Scheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](auto& e) { return e->id == id && e->root && !e->cancelled; });
}

size_t Scheduler::RunningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->root && !e->cancelled; }));
}

void Scheduler::WaitScaled(std::coroutine_handle<> h, double seconds) {
    if (Entry* e = Running()) {
        e->resumePoint = h;
        e->wait = WaitKind::Scaled;
        e->until = time_.time + seconds;
        e->frame = time_.frameCount + 1;
    }
}

void Scheduler::WaitRealtime(std::coroutine_handle<> h, double seconds) {
    if (Entry* e = Running()) {
        e->resumePoint = h;
        e->wait = WaitKind::Realtime;
        e->until = time_.unscaledTime + seconds;
        e->frame = time_.frameCount + 1;
    }
}

void Scheduler::WaitForFrames(std::coroutine_handle<> h, int frames) {
    if (Entry* e = Running()) {
        e->resumePoint = h;
        e->wait = WaitKind::Frames;
        // WaitFrames skips suspension for counts of 0 or less, so the cast sees a positive number.
        // Three frames awaited in frame 10 come due in frame 13.
        e->frame = time_.frameCount + uint64_t(frames);
    }
}

void Scheduler::WaitForCondition(std::coroutine_handle<> h, std::function<bool()> condition) {
    if (Entry* e = Running()) {
        e->resumePoint = h;
        e->wait = WaitKind::Condition;
        e->condition = std::move(condition);
        e->frame = time_.frameCount + 1;
    }
}

// Every wait lasts at least until the next frame, as a zero-second wait would otherwise loop.
bool Scheduler::IsDue(const Entry& e) const {
    if (time_.frameCount < e.frame) return false;
    switch (e.wait) {
    case WaitKind::None: return true;
    case WaitKind::Frames: return true;
    // The small tolerance absorbs rounding in summed frame times: a wait until 1.5 is over at
    // 1.4999999999 instead of taking one more frame.
    case WaitKind::Scaled: return time_.time + 1e-9 >= e.until;
    case WaitKind::Realtime: return time_.unscaledTime + 1e-9 >= e.until;
    case WaitKind::Condition: return e.condition && e.condition();
    }
    return false;
}

void Scheduler::CallLater(Behaviour& target, std::string method, double seconds) {
    // Checked now, so that a wrong name is reported where the call is scheduled.
    if (!TypeRegistry::Get().FindMethod(target, method)) {
        Log::Error("CallLater: " + target.TypeName() + " has no method '" + method + "'");
        return;
    }
    calls_.push_back(PendingCall{Ref<Behaviour>(&target), std::move(method), time_.time + seconds, nextCallOrder_++});
}

void Scheduler::CancelCallLater(Behaviour& target, const std::string& method) {
    std::erase_if(calls_, [&](const PendingCall& c) { return c.target.Get() == &target && c.method == method; });
}

bool Scheduler::IsCallPending(const Behaviour& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const PendingCall& c) { return c.target.Get() == &target && c.method == method; });
}

void Scheduler::Update() {
    // Due calls in the order of their due time, then of scheduling; calls scheduled by these
    // calls wait for a later frame.
    std::vector<PendingCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (!it->target) {
            it = calls_.erase(it);
        } else if (time_.time + 1e-9 >= it->due) {
            // Moved out before anything is invoked, as the methods may add to or erase from
            // calls_.
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Due times 2.0, 1.5 and 2.0 with orders 3, 4 and 5 run as 4, 3, 5.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (PendingCall& call : due) {
        // The target is looked up again because an earlier call in this batch may have destroyed
        // it.
        if (Behaviour* b = call.target.Get()) TypeRegistry::Get().Invoke(*b, call.method);
    }

    // Sequences started during the loop have already had their first step, so they are left out.
    // Indexing survives the vector growing.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.root && !e.cancelled && IsDue(e)) Resume(e);
    }
    if (needsCompact_) Compact();
}

void Scheduler::Compact() {
    std::erase_if(entries_, [](auto& e) { return !e->root; });
    needsCompact_ = false;
}

} // namespace engine
