/*
 * Refills the bucket lazily from the time between calls, capped at the burst, before trying to
 * spend.
 */
#include "platform/net/RateLimiter.h"

#include <algorithm>

namespace platform::net {

bool RateLimiter::Take(double amount, double now) {
    if (last_ >= 0 && now > last_) tokens_ = std::min(burst_, tokens_ + (now - last_) * perSecond_);
    last_ = std::max(last_, now);
    if (tokens_ < amount) return false;
    tokens_ -= amount;
    return true;
}

} // namespace platform::net
