#pragma once

namespace platform::net {

// A token bucket: `perSecond` sustained, up to `burst` at once. A client that keeps within its
// allowance never notices it; one that floods runs dry within a fraction of a second.
class RateLimiter {
public:
    RateLimiter() = default;
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

    // Takes `amount` at time `now` (seconds); false, taking nothing, when the bucket is short.
    bool Take(double amount, double now);

private:
    double perSecond_ = 0;
    double burst_ = 0;
    double tokens_ = 0;
    double last_ = -1;
};

} // namespace platform::net
