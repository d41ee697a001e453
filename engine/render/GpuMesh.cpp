/*
 * Packs a mesh into interleaved vertex bytes and keeps the GL buffers that hold them. Sync does
 * the work when the mesh's version changes: it validates, computes smoothed normals, fills the
 * byte array, creates the GL objects on first use and uploads. Draw then issues ranges of the
 * uploaded indices and needs Bind called first, since it binds nothing itself. A mesh that fails
 * validation leaves an index count of zero, which makes Draw refuse every range.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Exact float comparison: corners merge only when their coordinates are equal, not merely close.
struct PositionKey {
    float x, y, z;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        uint32_t bits[3];
        std::memcpy(bits, &k, sizeof bits);
        return (size_t(bits[0]) * 73856093u) ^ (size_t(bits[1]) * 19349663u) ^ (size_t(bits[2]) * 83492791u);
    }
};

// Faces of flat-shaded meshes have their own vertices; the outline hull needs one normal per
// corner instead, or it splits open at every hard edge.
std::vector<Vec3> SmoothNormals(const Mesh& mesh, const std::vector<Vec3>& normals) {
    const auto& positions = mesh.Positions();
    // Each distinct face direction at a spot counts once, so a box corner points out
    // diagonally however its faces were split into triangles.
    std::unordered_map<PositionKey, std::vector<Vec3>, PositionHash> directions;
    directions.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        auto& seen = directions[PositionKey{positions[i].x, positions[i].y, positions[i].z}];
        const Vec3 n = normals[i].Normalized();
        // Directions within about 0.8 degrees count as the same. At a box corner this leaves
        // (1,0,0), (0,1,0) and (0,0,1), which sum to (1,1,1); a face counted twice would tilt the
        // result towards itself.
        if (std::none_of(seen.begin(), seen.end(), [&](const Vec3& s) { return Dot(s, n) > 0.9999f; }))
            seen.push_back(n);
    }
    std::vector<Vec3> out(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 sum;
        for (const Vec3& d : directions[PositionKey{positions[i].x, positions[i].y, positions[i].z}]) sum += d;
        const Vec3 n = sum.Normalized();
        // Opposite normals, as on the two sides of a thin sheet, cancel out; the vertex then keeps
        // its own.
        out[i] = n.LengthSquared() > 0 ? n : normals[i];
    }
    return out;
}

} // namespace

bool GpuMesh::Sync(const GlApi& gl, const Mesh& mesh, std::string& error) {
    // The second test lets a mesh upload whose version equals the initial 0, and stops a failed
    // mesh from being validated again until its version moves on.
    if (version_ == mesh.Version() && (vao_ || failed_)) return !failed_;
    version_ = mesh.Version();
    if (!mesh.Validate(error)) {
        failed_ = true;
        indexCount_ = 0;
        return false;
    }
    failed_ = false;

    const size_t n = mesh.VertexCount();
    std::vector<Vec3> normals = mesh.Normals();
    if (normals.empty()) normals.assign(n, Vec3::Up());
    const std::vector<Vec3> smooth = SmoothNormals(mesh, normals);
    std::vector<uint8_t> bytes(n * kStrideBytes);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* v = bytes.data() + i * kStrideBytes;
        const Vec3& p = mesh.Positions()[i];
        const MeshUv uv = mesh.Uvs().empty() ? MeshUv{} : mesh.Uvs()[i];
        const Color c = mesh.Colors().empty() ? Color::White() : mesh.Colors()[i];
        // The byte offsets must match the attribute calls below and add up to kStrideBytes: 0
        // position, 12 normal, 24 uv, 32 colour, 36 smoothed normal, 48 in total.
        const float pn[6] = {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z};
        std::memcpy(v, pn, 24);
        std::memcpy(v + 24, &uv, 8);
        const uint8_t rgba[4] = {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
        std::memcpy(v + 32, rgba, 4);
        std::memcpy(v + 36, &smooth[i], 12);
    }

    // The vertex array remembers the attribute layout and the index buffer, so both are set once.
    // It doesn't remember the GL_ARRAY_BUFFER binding, which is why the other branch binds vbo_
    // again.
    if (!vao_) {
        gl.GenVertexArrays(1, &vao_);
        gl.GenBuffers(1, &vbo_);
        gl.GenBuffers(1, &ibo_);
        gl.BindVertexArray(vao_);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        auto attribute = [&](GLuint index, GLint count, GLenum type, GLboolean normalized, size_t offset) {
            gl.EnableVertexAttribArray(index);
            gl.VertexAttribPointer(index, count, type, normalized, kStrideBytes, reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, GL_FALSE, 0);
        attribute(1, 3, GL_FLOAT, GL_FALSE, 12);
        attribute(2, 2, GL_FLOAT, GL_FALSE, 24);
        attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32);
        attribute(4, 3, GL_FLOAT, GL_FALSE, 36);
    } else {
        gl.BindVertexArray(vao_);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    // Meshes edited every frame keep their buffers; fresh storage each time lets the driver
    // swap it in without waiting for draws still reading the old data.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)),
                  mesh.Indices().data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding can't replace the one recorded here.
    gl.BindVertexArray(0);
    indexCount_ = uint32_t(mesh.Indices().size());
    return true;
}

void GpuMesh::Draw(const GlApi& gl, uint32_t firstIndex, uint32_t indexCount) const {
    // With 36 indices uploaded, first 30 and count 6 draws; count 9 draws nothing instead of
    // reading past the buffer.
    if (indexCount == 0 || size_t(firstIndex) + indexCount > indexCount_) return;
    gl.DrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(size_t(firstIndex) * sizeof(uint32_t)));
}

void GpuMesh::Destroy(const GlApi& gl) {
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
    if (vbo_) gl.DeleteBuffers(1, &vbo_);
    if (ibo_) gl.DeleteBuffers(1, &ibo_);
    // Zeroed ids make a second Destroy delete nothing and let Sync create new objects.
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
    version_ = 0;
}

} // namespace engine
