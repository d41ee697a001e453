#pragma once
#include <chrono>
#include <functional>

namespace engine {

// Paces the game loop to a target frame rate (phones run at 30 to save battery, desktops at
// 60). Deadlines follow a fixed grid from the first frame, so sleeping never drifts, and a long
// hitch moves the grid instead of bursting frames to catch up.
class FrameRateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    struct TimeSource {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    FrameRateLimiter();
    explicit FrameRateLimiter(TimeSource time);

    // 0 or less: no cap (the display's vsync, if any, paces the frames).
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFps_; }

    // Sleeps until the next frame is due; returns the seconds since the previous call
    // returned (the frame's delta time), 0 on the first call.
    double WaitForNextFrame();

private:
    TimeSource time_;
    int targetFps_ = 60;
    bool started_ = false;
    Clock::time_point gridStart_;
    long long gridFrame_ = 0;
    Clock::time_point lastReturn_;
    bool returnedBefore_ = false;
};

} // namespace engine
