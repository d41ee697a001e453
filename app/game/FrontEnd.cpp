/*
 * Joins the engine to the device: it opens the window and renderer, turns SDL events into queued
 * input, and draws and paces the frames. OpenWindow has to succeed before Start, which reads the
 * window's size. After that PumpEvents delivers the input, and PresentAndWait draws, waits and
 * returns the time step for the next frame. The startup timeline is only borrowed, and must live
 * until the first picture has been shown.
 */
#include "app/game/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/app/Application.h"
#include "engine/app/StartupTimeline.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/UiSystem.h"

namespace {
// Lower case makes SDL's "Right Shift" match key names written like "right shift". The unsigned
// char matters because tolower is undefined for negative values, which bytes outside ASCII could
// give.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}
} // namespace

// The renderer was set up on the window, so it is shut down before the window closes.
FrontEnd::~FrontEnd() {
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    renderer_.Shutdown();
    window_.Close();
}

bool FrontEnd::OpenWindow(const engine::WindowSettings& settings, engine::StartupTimeline& startup,
                          std::string& error) {
    // One touch must not also arrive as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The screens and the thumb controls are laid out for landscape: a phone never turns the
    // game upright. Desktop windows of any shape are handled by the canvas scaling instead.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // The orientation hint has to be set by now, since SDL reads it when it creates the window.
    if (!window_.Open(settings, error)) return false;
    startup.Mark("window");
    if (!renderer_.Init(window_, error)) return false;
    startup.Mark("renderer");
    engine::Log::Info("Window: " + window_.Description() + " (" + window_.VideoDriver() + ")");
    startup_ = &startup;
    return true;
}

void FrontEnd::Start(engine::World& world) {
    ApplyQuality();
    engine::UiSystem::Instance().SetScreenSize(window_.DrawableWidth(), window_.DrawableHeight());
    // The result is kept because PresentAndWait has to move the mixer on itself when no device is
    // open.
    audioOpen_ = engine::AudioMixer::Instance().OpenDevice();
    // Tilt steering reads the accelerometer where the device has one.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // The first accelerometer found is used. SDL sends readings only for an opened sensor, so
        // without one the acceleration is not set from here.
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
                break;
            }
        }
    }
    if (startup_) startup_->Mark("sound");
    (void)world;
}

// Gives each SDL finger, whose own id can be any large number, a small number that it keeps until
// it is lifted.
int FrontEnd::FingerId(long long sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    int id = 0;
    // Tries 0, 1, 2 and so on. With 0 and 2 in use, 0 is found taken and 1 is free; the break
    // leaves before the loop's ++id, which would step past it.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [finger, used] : fingers_)
            if (used == id) taken = true;
        if (!taken) break;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void FrontEnd::PumpEvents(engine::World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(world, event);
}

void FrontEnd::HandleEvent(engine::World& world, const SDL_Event& e) {
    engine::Input& input = world.input();
    const float scale = window_.PixelScale();
    window_.HandleEvent(e);
    switch (e.type) {
    case SDL_QUIT: engine::Application::Quit(); break;
    case SDL_KEYDOWN:
        // These keys are used up here and their press is not passed to the game. Repeats are
        // dropped too, or holding the key would keep switching the mode.
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            if (!e.key.repeat) window_.ToggleFullscreen();
            break;
        }
        if (e.key.repeat) input.QueueKeyRepeat(KeyName(e.key.keysym.sym));
        else input.QueueKey(KeyName(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP: input.QueueKey(KeyName(e.key.keysym.sym), false); break;
    case SDL_TEXTINPUT: input.QueueTextInput(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL counts mouse buttons from 1 and the queue from 0, so the left button becomes 0. The
        // scale turns window units into drawable pixels: 100 at a scale of 2 is 200.
        input.QueuePointer(e.button.button - 1, e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x) * scale,
                           float(e.button.y) * scale);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.QueuePointerMove(float(e.motion.x) * scale, float(e.motion.y) * scale);
        break;
    case SDL_MOUSEWHEEL: input.QueueScroll(float(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const int id = FingerId(e.tfinger.fingerId);
        // SDL gives finger positions as a share of the window, so 0.5 on a width of 1920 is 960.
        const float x = e.tfinger.x * float(window_.DrawableWidth());
        const float y = e.tfinger.y * float(window_.DrawableHeight());
        if (e.type == SDL_FINGERMOTION) input.QueueTouchMove(id, x, y);
        else input.QueueTouch(id, e.type == SDL_FINGERDOWN, x, y);
        // Forgotten only after the lift has been queued under its number, which is then free for
        // the next finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_SENSORUPDATE: {
        // SDL reports m/s² with the device's axes; the game wants g.
        constexpr float kG = 9.80665f;
        // A device lying still gives a vector about 1 long.
        input.SetAcceleration({e.sensor.data[0] / kG, e.sensor.data[1] / kG, e.sensor.data[2] / kG});
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND: world.NotifyAppPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: world.NotifyAppPause(false); break;
    // Minimising counts as a pause; losing the focus alone does not.
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.NotifyAppPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.NotifyAppPause(false);
        break;
    default: break;
    }
}

void FrontEnd::ApplyQuality() {
    const engine::QualitySettings& quality = engine::QualitySettings::Instance();
    // This runs every frame, so an unchanged version returns before the renderer and the limiter
    // are touched.
    if (quality.Version() == qualityVersion_) return;
    qualityVersion_ = quality.Version();
    renderer_.SetQualityLevel(quality.QualityLevel(), quality.ApplyExpensiveChanges());
    limiter_.SetTargetFrameRate(quality.TargetFrameRate());
}

float FrontEnd::PresentAndWait(engine::World& world) {
    ApplyQuality();
    engine::UiSystem& ui = engine::UiSystem::Instance();
    // The sizes are read again each frame, so a resized window is laid out at its new size before
    // the draw list is built.
    window_.RefreshSizes();
    ui.SetScreenSize(window_.DrawableWidth(), window_.DrawableHeight());
    // A scene switched in at this frame's end is drawn from its next frame on; the last
    // picture stays up meanwhile.
    if (world.ActiveSceneHasRunAFrame()) {
        ui.BuildDrawList();
        renderer_.Render(world, &ui.DrawList());
        rendered_ = true;
        window_.SwapBuffers();
        // Marked after the swap, so the time includes showing the picture. Clearing the pointer
        // makes this happen once.
        if (startup_) {
            startup_->Mark("first frame");
            engine::Log::Info(startup_->Summary());
            startup_ = nullptr;
        }
    }
    // The wait also runs when nothing was drawn, so the loop keeps its pace during a scene switch.
    const float dt = float(limiter_.WaitForNextFrame());
    // With no device to draw sound from the mixer, its time is moved on here by the length of the
    // frame.
    if (!audioOpen_) engine::AudioMixer::Instance().Advance(dt);
    return dt;
}

bool FrontEnd::Screenshot(const std::filesystem::path& file, std::string& error) {
    if (!rendered_) {
        error = "no frame has been drawn yet";
        return false;
    }
    return renderer_.Screenshot(file.string(), error);
}
