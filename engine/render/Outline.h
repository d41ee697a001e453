#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// A coloured rim around the meshes of its object and its children: the highlight of the
// selected car or the next checkpoint.
class Outline : public Behaviour {
public:
    bool UsesFrameHooks() const override { return false; } // drawn by the renderer, no frame hook of its own
    Color color{1.0f, 0.78f, 0.1f, 1};
    float width = 4; // pixels at 720 lines of screen height
};

} // namespace engine
