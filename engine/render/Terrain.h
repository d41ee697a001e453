#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A scene's ground as a heightmap that is both driven on and seen. The TerrainCollider on the
// same object owns the heights and collides with them; the terrain draws them through the
// object's MeshRenderer (added if there is none, so scene data may give it the ground's
// materials) and is where the game reads and writes them. A block written here is drawn at
// once; a write made to the collider directly is drawn at the next late frame. Like its
// collider, the terrain ignores its object's scale.
class Terrain : public Behaviour {
public:
    // The scene's terrain: the first live one in scene order; null when there is none.
    static Terrain* Active();

    TerrainCollider* Collider() const { return collider_.Get(); }
    // Heightmap samples per side; 0 without a collider.
    int Resolution() const;
    // Metres along X, of the full height range, along Z.
    Vec3 Size() const;
    // As the collider's: heights are fractions 0..1 of Size().y, blocks row by row along +Z.
    HeightBlock GetHeights(int x, int z, int width, int length) const;
    bool SetHeights(int x, int z, const HeightBlock& block);

    // The drawn ground: one vertex per sample, in the object's space.
    const MeshRef& DrawnMesh() const { return mesh_; }

    void OnCreated() override;
    void OnLateFrame() override;

private:
    bool DrawnIsCurrent() const;
    void Rebuild();
    // Positions and normals of the samples from (x0, z0) to (x1, z1), inclusive, clamped to the grid.
    void Redraw(int x0, int z0, int x1, int z1);

    Ref<TerrainCollider> collider_;
    MeshRef mesh_;
    uint64_t drawnVersion_ = 0;
    int drawnResolution_ = 0;
    Vec3 drawnSize_;
};

} // namespace engine
