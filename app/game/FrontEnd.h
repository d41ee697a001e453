#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/render/FrameRateLimiter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
class StartupTimeline;
class World;
} // namespace engine

// The windowed game's link to the desktop or phone: the window and its picture, and SDL's
// events turned into the engine's input, window and background events.
class FrontEnd {
public:
    ~FrontEnd();

    // Opens the window and the renderer. False with `error` (e.g. no display). Each stage is
    // marked on `startup`, which the first frame shown then logs.
    bool OpenWindow(const engine::WindowSettings& settings, engine::StartupTimeline& startup, std::string& error);
    // Once the first scene is in: fits the screens to the window, applies the quality
    // settings, and opens the sound device and the sensors.
    void Start(engine::World& world);
    // Hands the platform's events to the engine; call once before each frame.
    void PumpEvents(engine::World& world);
    // Draws the frame the world just ran, then waits for the next one; returns its delta time.
    float PresentAndWait(engine::World& world);
    bool Screenshot(const std::filesystem::path& file, std::string& error);

private:
    void HandleEvent(engine::World& world, const union SDL_Event& event);
    void ApplyQuality();
    int FingerId(long long sdlFinger);

    engine::Window window_;
    engine::Renderer renderer_;
    engine::FrameRateLimiter limiter_;
    unsigned qualityVersion_ = 0;
    bool audioOpen_ = false;
    bool rendered_ = false;
    engine::StartupTimeline* startup_ = nullptr; // until the first frame is shown
    std::unordered_map<long long, int> fingers_;
    void* accelerometer_ = nullptr;
};
