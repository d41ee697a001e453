#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameRateLimiter.h"

namespace {

using engine::FrameRateLimiter;
using Clock = FrameRateLimiter::Clock;
using std::chrono::milliseconds;

// A clock that only moves when the game "works" or the limiter sleeps.
struct FakeTime {
    Clock::time_point now{std::chrono::seconds(100)};
    std::vector<double> sleepsMs;
    FrameRateLimiter Limiter() {
        return FrameRateLimiter({[this] { return now; },
                                 [this](Clock::time_point t) {
                                     sleepsMs.push_back(std::chrono::duration<double, std::milli>(t - now).count());
                                     if (t > now) now = t;
                                 }});
    }
    void Work(double ms) { now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)); }
};

TEST(RenderFrameRateLimiter, HoldsTheRateWithoutDrift) {
    FakeTime time;
    FrameRateLimiter limiter = time.Limiter();
    limiter.SetTargetFrameRate(60);
    const Clock::time_point start = time.now;
    EXPECT_EQ(limiter.WaitForNextFrame(), 0.0);
    for (int i = 0; i < 600; ++i) {
        time.Work(5);
        const double dt = limiter.WaitForNextFrame();
        ASSERT_NEAR(dt, 1.0 / 60.0, 1e-6) << "frame " << i;
    }
    // Ten seconds of frames take ten seconds, not ten plus rounding per frame.
    EXPECT_NEAR(std::chrono::duration<double>(time.now - start).count(), 10.0, 1e-6);
}

TEST(RenderFrameRateLimiter, AHitchMovesTheGridInsteadOfBurstingFrames) {
    FakeTime time;
    FrameRateLimiter limiter = time.Limiter();
    limiter.SetTargetFrameRate(30);
    limiter.WaitForNextFrame();
    time.Work(250); // a long load
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.25, 1e-9);
    time.sleepsMs.clear();
    // The next frames are paced a full period apart again, not rushed to catch up.
    for (int i = 0; i < 3; ++i) {
        time.Work(2);
        EXPECT_NEAR(limiter.WaitForNextFrame(), 1.0 / 30.0, 1e-6);
    }
    ASSERT_EQ(time.sleepsMs.size(), 3u);
    for (double s : time.sleepsMs) EXPECT_NEAR(s, 1000.0 / 30.0 - 2.0, 1e-3);
}

TEST(RenderFrameRateLimiter, SlightlyLateFramesCatchUpAndUncappedNeverSleeps) {
    FakeTime time;
    FrameRateLimiter limiter = time.Limiter();
    limiter.SetTargetFrameRate(50); // 20 ms
    limiter.WaitForNextFrame();
    time.Work(25); // 5 ms late: no sleep, and the next frame is due on the old grid
    limiter.WaitForNextFrame();
    EXPECT_TRUE(time.sleepsMs.empty());
    time.Work(5);
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.015, 1e-6);

    limiter.SetTargetFrameRate(0);
    time.sleepsMs.clear();
    for (int i = 0; i < 5; ++i) {
        time.Work(1);
        EXPECT_NEAR(limiter.WaitForNextFrame(), 0.001, 1e-9);
    }
    EXPECT_TRUE(time.sleepsMs.empty());
}

} // namespace
