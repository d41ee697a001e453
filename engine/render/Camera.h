#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"

namespace engine {

class World;

// A view of the world from its object, looking along the object's forward (+Z).
class Camera : public Behaviour {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;  // metres
    float farClip = 1000;   // metres
    // Among several enabled cameras the highest depth draws.
    float depth = 0;
    // Fills the frame where nothing is drawn when the scene's settings have no sky.
    Color clearColor{0.19f, 0.30f, 0.47f, 1};

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // The enabled camera on an active object with the highest depth; the first one in scene
    // order wins a tie. Null when there is none.
    static Camera* FindActive(World& world);
};

} // namespace engine
