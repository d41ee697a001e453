#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Scaled time drives physics, scaled waits and CallLater; unscaled time
// drives real-time waits and the UI.
struct Time {
    float timeScale = 1.0f;          // 0 stops scaled time; 0.000001 is the game's pause
    float deltaTime = 0;             // scaled seconds of this frame (fixedDeltaTime during physics)
    float unscaledDeltaTime = 0;     // real seconds of this frame
    float fixedDeltaTime = 0.02f;    // seconds of one physics step
    double time = 0;                 // scaled seconds since start
    double unscaledTime = 0;         // real seconds since start
    uint64_t frameCount = 0;         // frames begun so far
    float maximumDeltaTime = 1.0f / 3.0f; // a longer frame is clamped to this
    int maxPhysicsStepsPerFrame = 8;
    bool inPhysicsStep = false;
};

} // namespace engine
