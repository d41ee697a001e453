/*
 * Stores terrain heights as fractions in heights_ and gives Bullet a second array, heightMetres_,
 * with the same samples in metres. SetHeights edits both in place while the built shape still
 * matches the grid, and otherwise asks for a rebuild, in which BuildShape refills the metres.
 * Height and nearest-point queries read the fractions, so they also work before a shape exists.
 * They split cells along the same diagonal as Bullet, which keeps their answers on the collision
 * surface.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleMath.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Grid code goes through this clamped value, not the raw field. The minimum of 2 leaves at least
// one cell, so the cell sizes never divide by zero.
int TerrainCollider::Resolution() const { return std::clamp(resolution, 2, 4097); }
// N samples have N - 1 gaps: 33 samples over 100 m lie 3.125 m apart.
float TerrainCollider::CellSizeX() const { return std::max(size.x, 1e-3f) / float(Resolution() - 1); }
float TerrainCollider::CellSizeZ() const { return std::max(size.z, 1e-3f) / float(Resolution() - 1); }

float TerrainCollider::Sample(int x, int z) const {
    const size_t i = size_t(z) * size_t(Resolution()) + size_t(x);
    // The test covers an array that is not filled yet. An x past the row's end would read the next
    // row, so callers keep x and z inside the grid.
    return i < heights_.size() ? heights_[i] : 0.0f;
}

// Brings heights_ to resolution² samples. An empty array becomes flat ground silently, while a
// wrong count is reported first. The version moves only when something was reset.
void TerrainCollider::FitHeights() {
    const size_t count = size_t(Resolution()) * size_t(Resolution());
    if (heights_.size() == count) return;
    if (!heights_.empty())
        Log::Warning("TerrainCollider on '" + (Owner() ? Owner()->Name() : std::string()) +
                     "': the heights do not match the resolution and were cleared");
    heights_.assign(count, 0.0f);
    ++heightsVersion_;
}

HeightBlock TerrainCollider::GetHeights(int x, int z, int width, int length) const {
    const int res = Resolution();
    // A block is never clipped. On a 33-sample side, x = 30 with width 3 fits, but width 4 returns
    // an empty block.
    if (x < 0 || z < 0 || width <= 0 || length <= 0 || x + width > res || z + length > res) return {};
    HeightBlock block(width, length);
    for (int j = 0; j < length; ++j)
        for (int i = 0; i < width; ++i) block.At(i, j) = Sample(x + i, z + j);
    return block;
}

bool TerrainCollider::SetHeights(int x, int z, const HeightBlock& block) {
    const int res = Resolution();
    if (block.width <= 0 || block.length <= 0 || block.values.size() != size_t(block.width) * size_t(block.length) ||
        x < 0 || z < 0 || x + block.width > res || z + block.length > res) {
        Log::Error("TerrainCollider::SetHeights: the block does not fit the terrain's grid");
        return false;
    }
    // Runs after the checks, so a refused block leaves heights and version alone. It can raise the
    // version itself, so one edit may move it by two; compare versions for difference, not for a
    // step of one.
    FitHeights();
    ++heightsVersion_;
    // The Bullet shape reads heightMetres_ in place, so a block edit needs no rebuild.
    const bool shapeLive = builtResolution_ == res && heightMetres_.size() == heights_.size();
    for (int j = 0; j < block.length; ++j) {
        for (int i = 0; i < block.width; ++i) {
            const float h = std::clamp(block.At(i, j), 0.0f, 1.0f);
            const size_t index = size_t(z + j) * size_t(res) + size_t(x + i);
            heights_[index] = h;
            if (shapeLive) heightMetres_[index] = h * std::max(size.y, 0.0f);
        }
    }
    if (PhysicsWorld* world = Simulation(); world && shapeLive && Owner()) {
        // The box takes the full height range, because the ground may have dropped from a level
        // above the new samples.
        const Vec3 lo{float(x) * CellSizeX(), 0, float(z) * CellSizeZ()};
        const Vec3 hi{float(x + block.width - 1) * CellSizeX(), std::max(size.y, 0.0f), float(z + block.length - 1) * CellSizeZ()};
        world->GroundChanged(*this, Bounds::Transformed({lo, hi}, Owner()->WorldPosition(), Owner()->WorldRotation()));
    } else if (!shapeLive) {
        // The array Bullet reads does not fit this grid, so the edit reaches the collision shape
        // through a rebuild.
        MarkShapeChanged();
    }
    return true;
}

float TerrainCollider::LocalHeight(float localX, float localZ) const {
    const int res = Resolution();
    const float fx = std::clamp(localX / CellSizeX(), 0.0f, float(res - 1));
    const float fz = std::clamp(localZ / CellSizeZ(), 0.0f, float(res - 1));
    // Capped at the last cell, so the far edge does not read past the grid. With 33 samples, fx =
    // 32 gives cell 31 and tx = 1.
    const int ix = std::min(int(fx), res - 2), iz = std::min(int(fz), res - 2);
    const float tx = fx - float(ix), tz = fz - float(iz);
    // Heights follow two flat triangles, not a bilinear patch. With h00 = 0, h10 = 0.2, h01 = 0.4,
    // h11 = 1 and tx = tz = 0.75, the far triangle gives 1 - 0.15 - 0.2 = 0.65, where bilinear
    // would give 0.675.
    const float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1), h11 = Sample(ix + 1, iz + 1);
    // Each cell is split along its (x+1, z)-(x, z+1) diagonal, as Bullet's heightfield splits it.
    const float h = tx + tz <= 1.0f ? h00 + (h10 - h00) * tx + (h01 - h00) * tz
                                    : h11 + (h01 - h11) * (1.0f - tx) + (h10 - h11) * (1.0f - tz);
    return h * std::max(size.y, 0.0f);
}

float TerrainCollider::SampleHeight(const Vec3& worldPoint) const {
    const SceneObject* o = Owner();
    if (!o) return 0;
    const Vec3 position = o->WorldPosition();
    const Quat rotation = o->WorldRotation();
    // Undoes position and rotation but not scale, which terrains ignore.
    const Vec3 local = rotation.Inverse() * (worldPoint - position);
    return (position + rotation * Vec3{local.x, LocalHeight(local.x, local.z), local.z}).y;
}

Collider::ShapeKey TerrainCollider::CurrentShapeKey() const {
    // Holds the number of heights but not their values, so editing samples leaves the key
    // unchanged; SetHeights passes those edits on itself.
    return {{float(Resolution()), size.x, size.y, size.z, float(heights_.size())}};
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vec3&, bool) {
    // Must come first: the shape below reads res * res samples from the array sized here.
    FitHeights();
    const int res = Resolution();
    const float top = std::max(size.y, 0.0f);
    heightMetres_.resize(heights_.size());
    for (size_t i = 0; i < heights_.size(); ++i) heightMetres_[i] = std::clamp(heights_[i], 0.0f, 1.0f) * top;
    builtResolution_ = res;
    // Bullet keeps the pointer and copies nothing, so heightMetres_ must hold its storage while
    // the shape is in use. The fixed range 0 to top, with Y as the up axis, keeps later clamped
    // edits inside the shape's box. The last argument leaves the diagonal unflipped, as
    // LocalHeight expects.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, heightMetres_.data(), 0.0f, top, 1, false);
    // Bullet places samples one unit apart, so X and Z are stretched to the cell size. Y stays 1
    // because the heights are already in metres.
    shape->setLocalScaling(btVector3(CellSizeX(), 1.0f, CellSizeZ()));
    return shape;
}

// Bullet centres a heightfield on the middle of its box.
Vec3 TerrainCollider::ShapeOrigin(const Vec3&) const {
    // The middle of the configured range, not of the actual heights: a size of (100, 20, 100)
    // gives (50, 10, 50).
    return {std::max(size.x, 1e-3f) * 0.5f, std::max(size.y, 0.0f) * 0.5f, std::max(size.z, 1e-3f) * 0.5f};
}

Bounds TerrainCollider::LocalBounds(const Vec3&) const {
    return {{0, 0, 0}, {std::max(size.x, 1e-3f), std::max(size.y, 0.0f), std::max(size.z, 1e-3f)}};
}

Vec3 TerrainCollider::ClosestPointLocal(const Vec3& p, const Vec3&) const {
    const int res = Resolution();
    const float cx = CellSizeX(), cz = CellSizeZ();
    const Vec3 extent = LocalBounds({}).max;
    const bool overFootprint = p.x >= 0 && p.z >= 0 && p.x <= extent.x && p.z <= extent.z;
    const float groundHere = LocalHeight(p.x, p.z);
    if (overFootprint && p.y <= groundHere) return p; // under the surface counts as inside
    // The surface point straight below (or at the nearest edge) bounds how far to search.
    const Vec3 straight{std::clamp(p.x, 0.0f, extent.x), LocalHeight(p.x, p.z), std::clamp(p.z, 0.0f, extent.z)};
    // That point is on the surface, so the nearest one cannot be farther away than this, and cells
    // outside the square of this half-width can be skipped.
    const float reach = (p - straight).Length();
    // With 3.125 m cells, p.x = 50 and a reach of 5, columns 14 to 17 are searched. The limits
    // keep x + 1 inside the grid.
    const int x0 = std::max(0, int(std::floor((p.x - reach) / cx))), x1 = std::min(res - 2, int(std::floor((p.x + reach) / cx)));
    const int z0 = std::max(0, int(std::floor((p.z - reach) / cz))), z1 = std::min(res - 2, int(std::floor((p.z + reach) / cz)));
    Vec3 best = straight;
    float bestDistance = reach * reach;
    const float top = std::max(size.y, 0.0f);
    auto corner = [&](int x, int z) { return Vec3{float(x) * cx, Sample(x, z) * top, float(z) * cz}; };
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const Vec3 a = corner(x, z), b = corner(x + 1, z), c = corner(x, z + 1), d = corner(x + 1, z + 1);
            // Both triangles share the b-c edge, the diagonal that LocalHeight uses.
            for (const Vec3& q : {ClosestPointOnTriangle(p, a, c, b), ClosestPointOnTriangle(p, b, c, d)}) {
                const float dist = (q - p).LengthSquared();
                // Squared distances order the same way as distances, without a square root per
                // triangle.
                if (dist < bestDistance) {
                    bestDistance = dist;
                    best = q;
                }
            }
        }
    }
    return best;
}

// A friend of the collider, so it can register the private heights_, which FIELD is not used for
// here.
struct TerrainColliderReflection {
    static void Fields(TypeBuilder<TerrainCollider>& t) { t.Field("heights", &TerrainCollider::heights_); }
};

REFLECT_TYPE(TerrainCollider) {
    t.Base<Collider>();
    FIELD(resolution);
    FIELD(size);
    TerrainColliderReflection::Fields(t);
}

} // namespace engine
