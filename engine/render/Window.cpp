/*
 * Opens the game's window together with a GL context and keeps cached copies of its sizes. Open
 * starts SDL video, then walks kGlTryOrder until one kind of context can be made, and gathers the
 * reasons of those that could not for its error text. Close undoes whatever part of that was
 * reached, so Open uses it both to start afresh and to back out of a failure. The sizes change
 * only through Close and RefreshSizes, which HandleEvent and SetFullscreen call.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {
namespace {

// SDL reports success with these drivers although nobody can see their windows, so Open has to
// tell them apart by name.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Looks for the name anywhere in the hint, ignoring case, because the hint may be a list:
// "x11,offscreen" asks for "offscreen" too. Without a hint nothing was asked for, so the answer is
// false.
bool AskedForByName(const char* driver) {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER); // also reads SDL_VIDEODRIVER
    return requested && driver && SDL_strcasestr(requested, driver) != nullptr;
}

void SetContextAttributes(GlFlavor flavor) {
    // GL attributes are global to SDL and shape the next window and context, so they are set
    // before SDL_CreateWindow. The reset clears what an earlier try left, such as the
    // forward-compatible flag, which is set for desktop only.
    SDL_GL_ResetAttributes();
    const bool es = flavor == GlFlavor::Gles30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    if (!es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own buffers with depth, stencil and multisampling and copies
    // the result here, so the window's buffer needs none of them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

const char* FlavorName(GlFlavor flavor) { return flavor == GlFlavor::Gles30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

} // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    // Noted right after the subsystem starts, so that Close gives it back on every later failure.
    // SDL counts these starts, and each one needs exactly one quit.
    ownsVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    videoDriver_ = driver ? driver : "";
    if (IsInvisibleDriver(driver) && !AskedForByName(driver)) {
        error = "no display to open a window on (SDL found no X11 or Wayland display and fell back to '" +
                videoDriver_ + "'); run with --headless, or set SDL_VIDEODRIVER=offscreen to render without one";
        Close();
        return false;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // One entry for each failed try, joined by "; ", so the final error tells why each kind of
    // context was refused.
    std::string attempts;
    for (GlFlavor flavor : kGlTryOrder) {
        if (settings.glesOnly && flavor != GlFlavor::Gles30) continue;
        SetContextAttributes(flavor);
        // The pixel format is fixed when the window is made, so each kind of context gets a
        // fresh window.
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!window_) {
            attempts += std::string(attempts.empty() ? "" : "; ") + FlavorName(flavor) + ": window: " + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            flavor_ = flavor;
            break;
        }
        // The error text is read before the window is destroyed, as further SDL calls may replace
        // it.
        attempts += std::string(attempts.empty() ? "" : "; ") + FlavorName(flavor) + ": " + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "no OpenGL 3.3 or OpenGL ES 3.0 context on video driver '" + videoDriver_ + "' (" + attempts + ")";
        Close();
        return false;
    }
    // The swap interval and glGetString both act on the current context, so this comes before
    // them.
    SDL_GL_MakeCurrent(window_, context_);
    fullscreen_ = settings.fullscreen;
    // The result is ignored: a driver without swap control still gives a usable window.
    SetVsync(settings.vsync);

    auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
    auto text = [&](GLenum e) {
        // Falls back to "?" when the function or the string is missing, since a std::string must
        // not be built from null.
        const unsigned char* s = getString ? getString(e) : nullptr;
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = text(GL_RENDERER) + " / " + text(GL_VERSION) + " on " + videoDriver_;
    RefreshSizes();
    return true;
}

// Goes in reverse order of creation: context, window, video subsystem. Each handle is cleared once
// released, so calling this twice, or after an Open that got only part of the way, does no harm.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
    width_ = height_ = drawableWidth_ = drawableHeight_ = 0;
}

bool Window::HandleEvent(const SDL_Event& event) {
    // The type is tested before the window ID because SDL_Event is a union, and its window part
    // holds meaning only for window events.
    if (!window_ || event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        RefreshSizes();
        return true;
    default: return false;
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_) return;
    // fullscreen_ changes only when SDL agrees, so ToggleFullscreen starts from the mode the
    // window is really in.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
    RefreshSizes();
}

bool Window::SetVsync(bool on) {
    if (!window_) return false;
    // Late frames tear instead of waiting a whole refresh where the driver offers that.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
    // Reached when turning vsync off, or when the driver refused the adaptive interval of -1; 1
    // waits for each refresh and 0 does not wait.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// The two sizes differ on high-DPI screens: a 1280 wide window with a 2560 wide drawable makes
// PixelScale 2.
void Window::RefreshSizes() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

} // namespace engine
