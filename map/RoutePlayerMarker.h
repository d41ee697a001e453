#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Marks the car the route finder and the map take for the player: the route is planned from it
// and the player's icon stands on it. Single play adds it to the player's car; the marked
// object is found through the world's index, so looking it up every frame costs nothing.
class RoutePlayerMarker : public engine::Component {
public:
    // The first marked object active in the running world, in scene order; null when none is.
    static engine::SceneObject* FindPlayer();
};
