#pragma once
#include <cstdint>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

// The GPU copy of a Mesh: one interleaved vertex buffer, one index buffer, one vertex array.
class GpuMesh {
public:
    // Uploads `mesh` if its version differs from the one uploaded; false (and nothing to draw)
    // for a mesh that fails Mesh::Validate, with the reason in `error`.
    bool Sync(const GlApi& gl, const Mesh& mesh, std::string& error);
    void Destroy(const GlApi& gl);

    void Bind(const GlApi& gl) const { gl.BindVertexArray(vao_); }
    // Draws indices [first, first + count) of the bound mesh.
    void Draw(const GlApi& gl, uint32_t firstIndex, uint32_t indexCount) const;
    bool HasData() const { return vao_ != 0 && indexCount_ > 0; }
    uint64_t Version() const { return version_; }

    // Per vertex: position, normal, uv, colour (4 bytes), smoothed normal for outlines.
    static constexpr int kStrideBytes = 12 + 12 + 8 + 4 + 12;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t version_ = 0;
    uint32_t indexCount_ = 0;
    bool failed_ = false;
};

} // namespace engine
