/*
 * Keeps a mesh's vertex and index lists together with two pieces of bookkeeping: a version that
 * moves on with each change, and a bounding box worked out lazily. Setters and Edit* accessors
 * lead to MarkChanged, while only changes to positions make the box stale. Attribute sizes and
 * indices are not checked on the way in; Validate does that on request.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

std::vector<Vec3>& Mesh::EditPositions() {
    MarkChanged();
    // The flag is set when the reference is handed out, not when it is written through. Fetch a
    // new one after calling Bounds(), or later writes leave the cached box stale.
    boundsDirty_ = true;
    return positions_;
}

std::vector<Vec3>& Mesh::EditNormals() {
    MarkChanged();
    return normals_;
}

std::vector<MeshUv>& Mesh::EditUvs() {
    MarkChanged();
    return uvs_;
}

std::vector<Color>& Mesh::EditColors() {
    MarkChanged();
    return colors_;
}

std::vector<uint32_t>& Mesh::EditIndices() {
    MarkChanged();
    return indices_;
}

// Sized by the current positions, so set those first.
void Mesh::SetColor(const Color& color) { EditColors().assign(positions_.size(), color); }

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    MarkChanged();
    boundsDirty_ = true;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    subMeshes_ = std::move(subMeshes);
    MarkChanged();
}

SubMesh Mesh::GetSubMesh(size_t index) const {
    // Without explicit sub-meshes, index 0 covers the whole list; an index past the end gives an
    // empty run.
    if (subMeshes_.empty()) return index == 0 ? SubMesh{0, uint32_t(indices_.size())} : SubMesh{};
    return index < subMeshes_.size() ? subMeshes_[index] : SubMesh{};
}

void Mesh::MarkChanged() { ++version_; }

void Mesh::RecalculateNormals() {
    std::vector<Vec3>& normals = EditNormals();
    normals.assign(positions_.size(), Vec3{});
    // Leftover indices are ignored: with 7, the loop handles t = 0 and 3, then stops because 6 + 2
    // is not below 7.
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Triangles with an index out of range are skipped, since this may run on a mesh that was
        // not validated.
        if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
        // The cross product's length is twice the area, so big faces weigh more.
        const Vec3 n = Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        n = n.Normalized();
        if (n.LengthSquared() == 0) n = Vec3::Up(); // unused or degenerate vertices still light sanely
    }
}

void Mesh::RecalculateBounds() {
    boundsDirty_ = true;
    Bounds();
}

const Bounds& Mesh::Bounds() const {
    // A const call can still write the cached box, so two threads must not make the first call
    // after a change together.
    if (boundsDirty_) {
        bounds_ = {};
        for (const Vec3& p : positions_) bounds_.Encapsulate(p);
        boundsDirty_ = false;
    }
    return bounds_;
}

bool Mesh::Validate(std::string& error) const {
    const size_t n = positions_.size();
    auto sized = [&](size_t size, const char* what) {
        // An empty attribute list passes, as its defaults apply.
        if (size == 0 || size == n) return true;
        error = std::string(what) + " has " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices";
        return false;
    };
    if (!sized(normals_.size(), "normals") || !sized(uvs_.size(), "uvs") || !sized(colors_.size(), "colours"))
        return false;
    if (indices_.size() % 3 != 0) {
        error = "index count " + std::to_string(indices_.size()) + " is not a multiple of 3";
        return false;
    }
    for (size_t i = 0; i < indices_.size(); ++i) {
        if (indices_[i] >= n) {
            error = "index " + std::to_string(i) + " is " + std::to_string(indices_[i]) + ", past the last vertex";
            return false;
        }
    }
    for (const SubMesh& s : subMeshes_) {
        // Widening to size_t first keeps the sum from wrapping where size_t has 64 bits: in 32
        // bits, 4294967295 + 3 would come out as 2 and pass.
        if (size_t(s.firstIndex) + s.indexCount > indices_.size() || s.indexCount % 3 != 0) {
            error = "a sub-mesh runs past the index list or splits a triangle";
            return false;
        }
    }
    return true;
}

} // namespace engine
