/*
 * Asks the limiter for each line and counts refusals until TakeHeldBack returns and zeroes them.
 */
#include "platform/net/LogBudget.h"

namespace platform::net {

bool LogBudget::Take(double now) {
    if (lines_.Take(1, now)) return true;
    ++heldBack_;
    return false;
}

uint64_t LogBudget::TakeHeldBack() {
    const uint64_t n = heldBack_;
    heldBack_ = 0;
    return n;
}

} // namespace platform::net
