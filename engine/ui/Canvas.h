#pragma once
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVec2.h"

namespace engine {

// The root of a UI: it covers the whole screen and scales its content so the reference size
// fits the screen's shorter side. Wider screens (16:9 up to 20:9 phones, ultra-wide monitors)
// get a wider canvas, never smaller buttons; narrower or taller windows (4:3, portrait) scale
// the reference width to the window's width and get a taller canvas, so what is laid out for
// 1280x720 never overlaps: anchored edges only move apart. Higher sortOrder draws on top and
// gets pointers first; a canvas below another canvas is laid out as part of the outer one and
// its own order is not used.
class Canvas : public UiBehaviour {
public:
    UiVec2 referenceResolution{1280, 720};
    int sortOrder = 0;

    static constexpr UiVec2 kDefaultReference{1280, 720};
    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;
    static float ScaleFor(UiVec2 reference, float screenWidth, float screenHeight);
};

} // namespace engine
