#pragma once
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips its object's children to its rectangle, for drawing and for pointers alike. A rotated
// mask clips to the upright box around it, as the renderer clips with scissor rectangles.
class Mask : public UiBehaviour {
public:
    bool showMaskGraphic = true; // false: the mask's own image only shapes, it is not drawn
};

} // namespace engine
