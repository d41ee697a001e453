/*
 * Looks up the active terrain once, then at each physics step turns the owner's position into a
 * heightmap sample, reads the block around it, lowers every value and writes the block back. If
 * there was no terrain at the first frame, the steps do nothing.
 */
#include "driving/TerrainDeformation.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Terrain.h"

void TerrainDeformation::OnFirstFrame() {
    terr = engine::Terrain::Active();
    if (engine::Terrain* t = terr.Get()) {
        hmWidth = t->Resolution();
        hmHeight = t->Resolution();
    }
}

void TerrainDeformation::OnPhysicsStep() {
    engine::Terrain* t = terr.Get();
    if (!t) return;
    const engine::Vec3 p = Owner()->WorldPosition() - t->Owner()->WorldPosition();
    const engine::Vec3 extent = t->Size();
    // On a terrain 1000 wide with 513 samples, an object 250 from the terrain's origin gives 250 /
    // 1000 * 513 = 128.25, cut to sample 128.
    posXInTerrain = int(p.x / extent.x * float(hmWidth));
    posYInTerrain = int(p.z / extent.z * float(hmHeight));
    // Whole-number halving: size 1 gives 0, just the sample itself, while size 4 starts two
    // samples back.
    const int half = size / 2;
    const int x = posXInTerrain - half, z = posYInTerrain - half;
    // Empty when the block reaches past the heightmap's edge: such a block is left alone.
    engine::HeightBlock block = t->GetHeights(x, z, size, size);
    if (block.values.empty()) return;
    for (float& h : block.values) h -= desiredHeight;
    t->SetHeights(x, z, block);
}

REFLECT_TYPE(TerrainDeformation) {
    FIELD(terr);
    FIELD(hmWidth);
    FIELD(hmHeight);
    FIELD(posXInTerrain);
    FIELD(posYInTerrain);
    FIELD(size);
    FIELD(desiredHeight);
}
