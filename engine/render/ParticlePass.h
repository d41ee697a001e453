#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class World;
class ParticleEmitter;

// Draws every live emitter's particles as camera-facing quads built on the CPU into one
// streamed buffer: one draw per look (blend and shape) in view, blended over the scene,
// depth-tested against it and never writing depth. Its buffers grow to the busiest frame
// seen and are reused after.
class ParticlePass {
public:
    struct View {
        Mat4 viewProj;
        Vec3 cameraPosition;
        Quat cameraRotation;
        Color fogColor;
        float fogParams[4] = {0, 0, 0, 0};
    };

    bool Init(const GlApi& gl, GlFlavor flavor, std::string& error);
    void Destroy(const GlApi& gl);
    void Draw(const GlApi& gl, World& world, const View& view);
    int LastDrawCalls() const { return drawCalls_; }
    int LastParticles() const { return particles_; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t color[4];
    };
    struct Batch {
        ParticleEmitter* emitter;
        float distance;
        int key; // blend and shape
    };
    void AddQuads(const ParticleEmitter& emitter, const View& view);

    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
    int particles_ = 0;
};

} // namespace engine
