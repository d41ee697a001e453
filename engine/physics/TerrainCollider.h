#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A rectangular block of height samples, row by row along +Z, each row along +X.
struct HeightBlock {
    int width = 0;  // samples along X
    int length = 0; // samples along Z
    std::vector<float> values;

    HeightBlock() = default;
    HeightBlock(int w, int l, float fill = 0) : width(w), length(l), values(size_t(w) * size_t(l), fill) {}
    float& At(int x, int z) { return values[size_t(z) * size_t(width) + size_t(x)]; }
    float At(int x, int z) const { return values[size_t(z) * size_t(width) + size_t(x)]; }
};

// A heightfield with its corner at the object's origin, spanning size.x along +X and size.z along
// +Z. Heights are fractions 0..1 of size.y. Terrains are always static: they ignore the object's
// scale and any body above them, and should not be tilted (yaw is fine).
class TerrainCollider : public Collider {
public:
    int resolution = 33;           // samples per side, 2..4097; changing it clears the heights
    Vec3 size = {100, 20, 100};    // metres

    int Resolution() const;
    // Sample spacing along X and Z, metres.
    float CellSizeX() const;
    float CellSizeZ() const;

    // The samples from (x, z) on, `width` along X and `length` along Z; an empty block when that
    // leaves the grid.
    HeightBlock GetHeights(int x, int z, int width, int length) const;
    // Writes a block with its first sample at (x, z); values are clamped to 0..1. False (nothing
    // written) when the block leaves the grid or its value count does not match its size. Bodies
    // over the changed area are woken so they settle on the new ground.
    bool SetHeights(int x, int z, const HeightBlock& block);
    // World height of the surface under `worldPoint`, matching the collision triangles; points
    // beyond the edges read the nearest edge.
    float SampleHeight(const Vec3& worldPoint) const;
    // Moves on with every change of the heights, so what is built from them (the drawn ground)
    // can tell it is out of date.
    uint64_t HeightsVersion() const { return heightsVersion_; }

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) override;
    Vec3 ShapeOrigin(const Vec3& scale) const override;
    Bounds LocalBounds(const Vec3& scale) const override;
    Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const override;
    bool CanJoinBody() const override { return false; }

private:
    friend struct TerrainColliderReflection;
    float Sample(int x, int z) const;            // 0..1; 0 for samples not stored yet
    float LocalHeight(float localX, float localZ) const; // metres above the object
    void FitHeights();

    std::vector<float> heights_;                 // resolution² fractions, row by row along +Z
    std::vector<float> heightMetres_;            // what the Bullet shape reads
    int builtResolution_ = 0;
    uint64_t heightsVersion_ = 1;
};

} // namespace engine
