#pragma once
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// A widget that draws: text, images. While raycastTarget is set a pointer over it stops here.
class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    bool IsRaycastTarget() const override { return raycastTarget; }

protected:
    Graphic() = default;
};

} // namespace engine
