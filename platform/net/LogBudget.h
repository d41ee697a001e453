#pragma once
#include <cstdint>

#include "platform/net/RateLimiter.h"

namespace platform::net {

// How many lines of one kind the server logs: a steady trickle goes through line by line, and a
// flood (a crowd being turned away, a client hammering a refused call) is counted instead, so
// nobody can fill the log, or its disk, by being refused.
class LogBudget {
public:
    LogBudget(double linesPerSecond, double burst) : lines_(linesPerSecond, burst) {}

    // True when a line at time `now` (seconds) may be logged; false counts it as held back.
    bool Take(double now);
    // The lines held back since the last call.
    uint64_t TakeHeldBack();

private:
    RateLimiter lines_;
    uint64_t heldBack_ = 0;
};

} // namespace platform::net
