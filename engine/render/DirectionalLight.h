#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// Sunlight: parallel rays along its object's forward (+Z) axis, plus the ambient light that
// keeps faces turned away from the sun readable.
class DirectionalLight : public Behaviour {
public:
    Color color = Color::White();
    float intensity = 1;
    Color ambientColor{0.42f, 0.45f, 0.52f, 1};

    // Unit vector the light travels along, in world space.
    Vec3 Direction() const;
};

} // namespace engine
