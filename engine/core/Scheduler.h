#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TimedSequence.h"

namespace engine {

class Behaviour;
struct Time;

using SequenceId = uint64_t;

// Runs timed sequences and delayed method calls at their turn in the frame.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    // Runs the sequence up to its first wait at once, then at each frame's turn.
    SequenceId Start(Behaviour& owner, TimedSequence sequence);
    void Stop(SequenceId id);
    void StopAllOf(Behaviour& owner);
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    // Calls the reflected method after `seconds` of scaled time.
    void CallLater(Behaviour& target, std::string method, double seconds);
    void CancelCallLater(Behaviour& target, const std::string& method);
    bool IsCallPending(const Behaviour& target, const std::string& method) const;

    // The frame's turn: due calls first, then sequences whose wait is over.
    void Update();

    // Used by the wait awaitables of the sequence that is running.
    void WaitScaled(std::coroutine_handle<> h, double seconds);
    void WaitRealtime(std::coroutine_handle<> h, double seconds);
    void WaitForFrames(std::coroutine_handle<> h, int frames);
    void WaitForCondition(std::coroutine_handle<> h, std::function<bool()> condition);

private:
    enum class WaitKind { None, Scaled, Realtime, Frames, Condition };
    struct Entry {
        SequenceId id = 0;
        Behaviour* owner = nullptr;
        TimedSequence::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;
        std::function<bool()> condition;
        bool cancelled = false;
        bool running = false;
    };
    struct PendingCall {
        Ref<Behaviour> target;
        std::string method;
        double due;
        uint64_t order;
    };
    Entry* Running();
    bool IsDue(const Entry& e) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<PendingCall> calls_;
    std::vector<Entry*> runningStack_;
    SequenceId nextId_ = 1;
    uint64_t nextCallOrder_ = 0;
    bool needsCompact_ = false;
};

} // namespace engine
