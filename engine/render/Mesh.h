#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

struct MeshUv {
    float u = 0, v = 0;
    bool operator==(const MeshUv&) const = default;
};

// A run of indices drawn with one material: material i of a renderer draws sub-mesh i.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles on the CPU. Every change goes through a setter or an Edit* accessor, which moves
// `Version()` on so the renderer re-uploads the GPU copy before the next draw. Normals, uvs and
// colours may be left empty: they then default to up, 0 and white.
// Front faces wind clockwise seen from outside, so Cross(b - a, c - a) points outwards.
class Mesh {
public:
    const std::vector<Vec3>& Positions() const { return positions_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    const std::vector<MeshUv>& Uvs() const { return uvs_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t VertexCount() const { return positions_.size(); }
    size_t TriangleCount() const { return indices_.size() / 3; }

    // Writable access; the mesh counts as changed from the call on.
    std::vector<Vec3>& EditPositions();
    std::vector<Vec3>& EditNormals();
    std::vector<MeshUv>& EditUvs();
    std::vector<Color>& EditColors();
    std::vector<uint32_t>& EditIndices();

    void SetPositions(std::vector<Vec3> positions) { EditPositions() = std::move(positions); }
    void SetNormals(std::vector<Vec3> normals) { EditNormals() = std::move(normals); }
    void SetUvs(std::vector<MeshUv> uvs) { EditUvs() = std::move(uvs); }
    void SetColors(std::vector<Color> colors) { EditColors() = std::move(colors); }
    void SetIndices(std::vector<uint32_t> indices) { EditIndices() = std::move(indices); }
    // Fills every vertex's colour, e.g. to tint a whole prop.
    void SetColor(const Color& color);
    void Clear();

    // Empty means the whole index list is one sub-mesh.
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    size_t SubMeshCount() const { return subMeshes_.empty() ? 1 : subMeshes_.size(); }
    SubMesh GetSubMesh(size_t index) const;

    // Area-weighted average of the faces around each vertex. Builders give every face its own
    // vertices, so their meshes stay flat-shaded through this.
    void RecalculateNormals();
    void RecalculateBounds();
    // Recomputed on demand after the positions changed.
    const engine::Bounds& Bounds() const;

    uint64_t Version() const { return version_; }
    void MarkChanged();

    // False, with `error` saying what, when attribute sizes disagree or an index is out of range.
    bool Validate(std::string& error) const;

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<MeshUv> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    uint64_t version_ = 1;
    mutable engine::Bounds bounds_;
    mutable bool boundsDirty_ = false;
};

using MeshRef = std::shared_ptr<Mesh>;

} // namespace engine
