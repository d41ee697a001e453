#pragma once
#include "ui/UiBehaviour.h"
#include "ui/UiVec2.h"

namespace engine {

// The root of a UI: it covers the whole screen and scales its content so the reference height
// fills the screen's height. Wider phones (16:9 up to 20:9 in landscape) get a wider canvas,
// never smaller buttons. Higher sortOrder draws on top and gets pointers first; a canvas
// below another canvas is laid out as part of the outer one and its own order is not used.
class Canvas : public UiBehaviour {
public:
    UiVec2 referenceResolution{1280, 720};
    int sortOrder = 0;

    static constexpr float kDefaultReferenceHeight = 720;
    float ScaleFor(float screenHeight) const;
};

} // namespace engine
