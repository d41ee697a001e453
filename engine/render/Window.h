#pragma once
#include <string>

#include "engine/render/GlPlatform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Ramp City";
    int width = 1280; // screen coordinates; the drawable may have more pixels on high-DPI screens
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // for tools and tests that only read the frame back
    // Asks for GLES 3.0 only, so a desktop can run the phones' GL path.
    bool glesOnly = false;
};

// The game's window and its GL context. Owns SDL's video subsystem while open.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` saying why, e.g. when there is no display to open on. SDL quietly
    // falls back to its invisible "offscreen" driver without a display; that only counts as a
    // window when asked for by name (SDL_VIDEODRIVER=offscreen).
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Give it every SDL event; true when the event was about this window (size, display
    // changes). A resize only updates the sizes: the renderer follows them on its next frame.
    bool HandleEvent(const SDL_Event& event);

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }
    // True if the driver accepted it; offscreen and some phones have no swap control.
    bool SetVsync(bool on);

    // The frame's size in pixels, which is what GL draws into.
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // The window's size in screen coordinates, which is what pointer events use.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per screen coordinate (2 on a typical high-DPI laptop).
    float PixelScale() const { return width_ > 0 ? float(drawableWidth_) / float(width_) : 1.0f; }

    void SwapBuffers();
    // Re-reads the sizes from SDL; the renderer does this each frame, so a resize is followed
    // even by a loop that never hands its events over.
    void RefreshSizes();

    GlFlavor Flavor() const { return flavor_; }
    bool IsGles() const { return flavor_ == GlFlavor::Gles30; }
    // "llvmpipe (LLVM 15.0.6) / OpenGL ES 3.2 Mesa" and the like, for the log.
    const std::string& Description() const { return description_; }
    const std::string& VideoDriver() const { return videoDriver_; }
    static void* GetProcAddress(const char* name);
    SDL_Window* Native() const { return window_; }

private:

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    GlFlavor flavor_ = GlFlavor::DesktopCore33;
    std::string description_;
    std::string videoDriver_;
};

} // namespace engine
