#pragma once
#include "engine/ui/UiRect.h"

namespace engine {

// The platform's on-screen keyboard (SDL_StartTextInput and friends on the phone build). The
// UI system shows it while a text field is focused and hides it when editing ends; headless
// runs and desktops without one simply leave it unset.
class ScreenKeyboard {
public:
    virtual ~ScreenKeyboard() = default;
    // `field` is the focused field on the screen, so the platform can keep it in view.
    virtual void Show(const UiRect& field) = 0;
    virtual void Hide() = 0;
};

} // namespace engine
