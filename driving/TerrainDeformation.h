#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Terrain;
}

// Sinks the scene's terrain under its object, a little every physics step, so whatever stands
// or drives there leaves a hollow.
class TerrainDeformation : public engine::Behaviour {
public:
    engine::Ref<engine::Terrain> terr; // the scene's terrain, found at the first frame
    int hmWidth = 0;                   // heightmap samples along X
    int hmHeight = 0;                  // and along Z
    int posXInTerrain = 0;             // the sample under the object
    int posYInTerrain = 0;
    int size = 1;                      // samples a side of the sunk block
    float desiredHeight = 0.002f;      // sunk each step, a share of the terrain's height range

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};
