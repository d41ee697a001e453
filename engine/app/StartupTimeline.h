#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How long a launch kept the player waiting for the first picture, stage by stage, for the
// log: a slow start is the first thing a player notices, and the stages say which part grew.
// The clock starts when the process did (as near as the system says), so the time the loader
// spends on shared libraries before main counts too.
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    StartupTimeline();
    // For tests: a timeline whose process started `sinceStart` before `now`.
    StartupTimeline(Clock::time_point now, Clock::duration sinceStart);

    // Closes the stage that ran since the last mark (or since main began).
    void Mark(std::string_view stage, Clock::time_point at = Clock::now());
    // Work that ran on another thread meanwhile, listed apart: it adds to no stage's time.
    void Alongside(std::string_view work, Clock::duration length);
    // Up to the last mark: "First frame on screen 412 ms after start: before main 9 ms,
    // window 80 ms, ...; alongside: store 30 ms, ..."
    std::string Summary() const;

private:
    struct Stage {
        std::string name;
        Clock::duration length;
    };
    Clock::time_point processStart_;
    Clock::time_point last_;
    std::vector<Stage> stages_;
    std::vector<Stage> alongside_;
};

} // namespace engine
