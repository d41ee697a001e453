/*
 * Paces frames by sleeping until deadlines computed from a grid start and a frame number, and
 * measures the time between returns. SetTargetFrameRate only drops the grid; the next
 * WaitForNextFrame lays a new one and returns without sleeping.
 */
#include "engine/render/FrameRateLimiter.h"

#include <thread>

namespace engine {

FrameRateLimiter::FrameRateLimiter()
    : FrameRateLimiter(TimeSource{[] { return Clock::now(); },
                                  [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}

FrameRateLimiter::FrameRateLimiter(TimeSource time) : time_(std::move(time)) {}

void FrameRateLimiter::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond == targetFps_) return;
    targetFps_ = framesPerSecond;
    started_ = false; // a new rate starts a new grid from the next frame
}

double FrameRateLimiter::WaitForNextFrame() {
    Clock::time_point now = time_.now();
    if (targetFps_ > 0) {
        if (!started_) {
            gridStart_ = now;
            gridFrame_ = 0;
            started_ = true;
        } else {
            auto due = [&](long long frame) {
                return gridStart_ + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(double(frame) / double(targetFps_)));
            };
            Clock::time_point next = due(gridFrame_ + 1);
            // At 60 fps with the grid at 0, a call at 20 ms has missed the 16.7 ms deadline but
            // not the 33.3 ms one: it returns at once and the next frame is still due at 33.3 ms.
            // A call at 40 ms restarts the grid there.
            if (now > due(gridFrame_ + 2)) {
                // More than a whole frame late: start again from here rather than rush.
                gridStart_ = now;
                gridFrame_ = 0;
            } else {
                ++gridFrame_;
                if (now < next) {
                    time_.sleepUntil(next);
                    // Read again after the sleep so that the delta time covers it.
                    now = time_.now();
                }
            }
        }
    }
    const double dt = returnedBefore_ ? std::chrono::duration<double>(now - lastReturn_).count() : 0.0;
    lastReturn_ = now;
    returnedBefore_ = true;
    return dt;
}

} // namespace engine
