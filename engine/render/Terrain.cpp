/*
 * Turns the collider's height samples into a mesh and keeps it in step by comparing the heights
 * version, resolution and size noted at the last draw. A write through SetHeights redraws just the
 * samples it affects if the mesh was current, while other changes are caught in OnLateFrame by a
 * full Rebuild. Rebuild lays out the grid and its triangles, then leaves positions and normals to
 * Redraw, which expects arrays of full length. Without a collider no mesh is built and the
 * accessors return empty values.
 */
#include "engine/render/Terrain.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Terrain* Terrain::Active() {
    if (!World::Exists()) return nullptr;
    for (Terrain* terrain : World::Current().ActiveComponents<Terrain>())
        if (terrain->IsLive()) return terrain;
    return nullptr;
}

int Terrain::Resolution() const { return collider_ ? collider_->Resolution() : 0; }

Vec3 Terrain::Size() const { return collider_ ? collider_->size : Vec3{}; }

HeightBlock Terrain::GetHeights(int x, int z, int width, int length) const {
    return collider_ ? collider_->GetHeights(x, z, width, length) : HeightBlock{};
}

bool Terrain::SetHeights(int x, int z, const HeightBlock& block) {
    TerrainCollider* collider = collider_.Get();
    if (!collider) return false;
    // Asked before the write, because the write itself puts the mesh behind. A mesh that was
    // already behind may differ outside the block too, so it needs the full Rebuild. Otherwise a 2
    // by 2 block at (5, 5) redraws samples 4 to 7 on both axes.
    const bool wasCurrent = DrawnIsCurrent();
    if (!collider->SetHeights(x, z, block)) return false;
    if (!wasCurrent) {
        Rebuild();
        return true;
    }
    // The samples around the block change their slope too, so their normals are redone with it.
    Redraw(x - 1, z - 1, x + block.width, z + block.length);
    // Noting the new version keeps the next OnLateFrame from rebuilding the whole mesh.
    drawnVersion_ = collider->HeightsVersion();
    return true;
}

void Terrain::OnCreated() {
    collider_ = Owner()->GetComponent<TerrainCollider>();
    if (!collider_) {
        Log::Error("Terrain on '" + Owner()->Path() + "' needs a TerrainCollider on its object for its heights");
        return;
    }
    auto* renderer = Owner()->GetComponent<MeshRenderer>();
    if (!renderer) renderer = Owner()->AddComponent<MeshRenderer>();
    // Rebuild creates the mesh, so it comes before SetMesh. Later rebuilds refill the same Mesh
    // object, and the renderer need not be given it again.
    Rebuild();
    renderer->SetMesh(mesh_);
}

void Terrain::OnLateFrame() {
    if (collider_ && !DrawnIsCurrent()) Rebuild();
}

bool Terrain::DrawnIsCurrent() const {
    const TerrainCollider* collider = collider_.Get();
    return collider && mesh_ && drawnVersion_ == collider->HeightsVersion() &&
           drawnResolution_ == collider->Resolution() && drawnSize_ == collider->size;
}

void Terrain::Rebuild() {
    TerrainCollider* collider = collider_.Get();
    if (!collider) return;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    // Needs at least two samples a side, as the UVs divide by res - 1. With 3 samples the UVs run
    // 0, 0.5, 1, and the 4 cells take 24 indices.
    const int res = collider->Resolution();
    const size_t count = size_t(res) * size_t(res);
    std::vector<MeshUv> uvs(count);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            uvs[size_t(z) * size_t(res) + size_t(x)] = {float(x) / float(res - 1), float(z) / float(res - 1)};
    // Two triangles a cell, split along the (x+1, z)-(x, z+1) diagonal as the collider's
    // surface is, so the drawn ground is the ground the wheels stand on.
    std::vector<uint32_t> indices;
    indices.reserve(size_t(res - 1) * size_t(res - 1) * 6);
    auto at = [res](int x, int z) { return uint32_t(z * res + x); };
    for (int z = 0; z + 1 < res; ++z) {
        for (int x = 0; x + 1 < res; ++x) {
            // With 3 samples a side the first cell gives 0, 3, 1 and 1, 3, 4. Both triangles wind
            // the same way, so they face up together.
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    mesh_->Clear();
    // Placeholders at full length: Redraw writes by index and does not grow the arrays.
    mesh_->SetPositions(std::vector<Vec3>(count));
    mesh_->SetNormals(std::vector<Vec3>(count, Vec3::Up()));
    mesh_->SetUvs(std::move(uvs));
    mesh_->SetIndices(std::move(indices));
    drawnResolution_ = res;
    drawnSize_ = collider->size;
    Redraw(0, 0, res - 1, res - 1);
    drawnVersion_ = collider->HeightsVersion();
}

void Terrain::Redraw(int x0, int z0, int x1, int z1) {
    const TerrainCollider& collider = *collider_;
    const int res = collider.Resolution();
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, res - 1);
    z1 = std::min(z1, res - 1);
    // A range wholly outside the grid ends up reversed by the clamping and draws nothing.
    if (x0 > x1 || z0 > z1) return;
    // The samples redrawn and one more on each side, for the slopes.
    const int ax = std::max(x0 - 1, 0), az = std::max(z0 - 1, 0);
    const int bx = std::min(x1 + 1, res - 1), bz = std::min(z1 + 1, res - 1);
    const HeightBlock heights = collider.GetHeights(ax, az, bx - ax + 1, bz - az + 1);
    const float top = std::max(collider.size.y, 0.0f);
    const float cellX = collider.CellSizeX(), cellZ = collider.CellSizeZ();
    // Takes grid coordinates and shifts them to the fetched block, whose corner is (ax, az).
    auto metres = [&](int x, int z) { return heights.At(x - ax, z - az) * top; };
    std::vector<Vec3>& positions = mesh_->EditPositions();
    std::vector<Vec3>& normals = mesh_->EditNormals();
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const size_t i = size_t(z) * size_t(res) + size_t(x);
            positions[i] = {float(x) * cellX, metres(x, z), float(z) * cellZ};
            // At the grid's edge one neighbour is the sample itself, so the slope spans one cell
            // instead of two; dividing by xr - xl accounts for that.
            const int xl = std::max(x - 1, ax), xr = std::min(x + 1, bx);
            const int zl = std::max(z - 1, az), zr = std::min(z + 1, bz);
            // With 1 m cells and heights of 2 m and 6 m on either side, the slope is 4 / 2 = 2,
            // and the normal leans along (-2, 1, 0) where Z is level.
            const float slopeX = (metres(xr, z) - metres(xl, z)) / (float(xr - xl) * cellX);
            const float slopeZ = (metres(x, zr) - metres(x, zl)) / (float(zr - zl) * cellZ);
            normals[i] = Vec3{-slopeX, 1, -slopeZ}.Normalized();
        }
    }
}

REFLECT_TYPE(Terrain) {}

} // namespace engine
