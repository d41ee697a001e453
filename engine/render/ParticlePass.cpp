/*
 * Turns the particles of live emitters into quads and draws them in as few calls as their looks
 * allow. Draw gathers and sorts the emitters, AddQuads appends four vertices a particle to one
 * shared list, and neighbouring emitters of the same look merge into a run. The list is then
 * uploaded once and each run drawn with its own blend and shape. Init must have succeeded before
 * Draw, and both need the GL context current.
 */
#include "engine/render/ParticlePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/ColorHsv.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: four a quad.
constexpr int kMaxQuadsPerDraw = 16383;
constexpr int kShapes = 3;

// Keys 0 to 2 are blended and 3 to 5 additive, so sorting by key puts blended looks first. Shape 1
// with additive gives 4, which Draw splits again: 4 >= 3 is additive, 4 % 3 is shape 1.
int KeyOf(const ParticleEmitter& e) {
    return (e.additive ? kShapes : 0) + std::clamp(int(e.shape), 0, kShapes - 1);
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

bool ParticlePass::Init(const GlApi& gl, GlFlavor flavor, std::string& error) {
    if (!program_.Build(gl, flavor, "particles", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment, error))
        return false;
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound; Draw then gets it back by binding vao_ alone.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    std::vector<uint16_t> indices;
    indices.reserve(size_t(kMaxQuadsPerDraw) * 6);
    // The indices never change, so they are written once for the largest draw. The last quad
    // starts at vertex 65528 and ends at 65531, within 16 bits.
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        const uint16_t v = uint16_t(q * 4);
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(v + i));
    }
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.BindVertexArray(0);
    return true;
}

void ParticlePass::Destroy(const GlApi& gl) {
    program_.Destroy(gl);
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
    if (vbo_) gl.DeleteBuffers(1, &vbo_);
    if (ibo_) gl.DeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    // Forgetting the size makes Draw work out a new one for the next buffer.
    vboBytes_ = 0;
}

// Appends to vertices_ without clearing it, so several emitters can share a run. The emitter must
// have an owner, whose matrix places particles that are not in world space.
void ParticlePass::AddQuads(const ParticleEmitter& emitter, const View& view) {
    const ParticlePool& pool = emitter.Pool();
    const Vec3 right = view.cameraRotation * Vec3::Right();
    const Vec3 up = view.cameraRotation * Vec3::Up();
    const Vec3 forward = view.cameraRotation * Vec3::Forward();
    const Mat4& toWorld = emitter.Owner()->WorldMatrix();
    const bool local = !emitter.worldSpace;
    for (int i = 0; i < pool.Count(); ++i) {
        const Particle& p = pool[i];
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = LerpColor(emitter.startColor, emitter.endColor, t);
        if (emitter.randomHue) {
            Hsv hsv = RgbToHsv(c);
            // Only the hue is replaced, so a grey or white gradient, having no saturation, stays
            // as it is.
            hsv.h = p.tint;
            c = HsvToRgb(hsv, c.a);
        }
        // About one step of an 8-bit channel: fainter particles would cost fill and show nothing.
        if (c.a <= 0.004f) continue;
        const float size = (emitter.startSize + (emitter.endSize - emitter.startSize) * t) * p.sizeScale;
        if (size <= 0) continue;
        const Vec3 centre = local ? toWorld.TransformPoint(p.position) : p.position;
        const float half = size * 0.5f;
        Vec3 a = right * half, b = up * half; // the quad's two half-axes
        if (emitter.shape == ParticleShape::Square) {
            // The tint also serves as the square's random spin: 0.75 starts it at 4.71 radians and
            // turns it 3.5 radians per unit of age, while tints below 0.5 turn it the other way.
            const float angle = p.tint * 6.2832f + p.age * (p.tint - 0.5f) * 14.0f;
            const float cs = std::cos(angle), sn = std::sin(angle);
            a = (right * cs + up * sn) * half;
            b = (up * cs - right * sn) * half;
        } else if (emitter.shape == ParticleShape::Streak) {
            const Vec3 v = local ? toWorld.TransformDirection(p.velocity) : p.velocity;
            // Drops the part of the motion along the view direction, so a streak flying straight
            // at the camera does not stretch.
            const Vec3 across = v - forward * Dot(v, forward);
            const float speed = across.Length();
            // Slower than this there is no dependable direction to divide out, and the plain
            // camera-facing quad set above is kept.
            if (speed > 0.05f) {
                const Vec3 along = across / speed;
                // At speed 10 the half-length grows by 0.35, while the half-width below stays at
                // 0.4 of the particle's half size.
                a = along * (half + speed * 0.035f);
                b = Cross(forward, along).Normalized() * (half * 0.4f);
            }
        }
        const uint8_t rgba[4] = {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
        // Listed round the quad in step with uv below; the index pattern 0 1 2, 0 2 3 relies on
        // this order.
        const Vec3 corners[4] = {centre - a - b, centre - a + b, centre + a + b, centre + a - b};
        constexpr float uv[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 4; ++k)
            vertices_.push_back({corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                 {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
}

void ParticlePass::Draw(const GlApi& gl, World& world, const View& view) {
    // Reset before the early returns, so a frame without particles reports zero.
    drawCalls_ = 0;
    particles_ = 0;
    batches_.clear();
    for (ParticleEmitter* e : world.ActiveComponents<ParticleEmitter>()) {
        if (!e->IsLive() || e->ParticleCount() == 0) continue;
        // Distance is taken to the emitter's object, so order is by emitter; particles inside one
        // stay in pool order.
        batches_.push_back({e, Distance(e->Owner()->WorldPosition(), view.cameraPosition), KeyOf(*e)});
    }
    if (batches_.empty()) return;
    // One look after another, blended ones before added light; far emitters first in each.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& x, const Batch& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.distance > y.distance;
    });

    vertices_.clear();
    struct Run {
        int key;
        size_t firstVertex, vertexCount;
    };
    // One slot per key is enough, because after the sort equal keys are neighbours and each key
    // opens a single run.
    Run runs[kShapes * 2];
    int runCount = 0;
    for (const Batch& b : batches_) {
        if (runCount == 0 || runs[runCount - 1].key != b.key) runs[runCount++] = {b.key, vertices_.size(), 0};
        AddQuads(*b.emitter, view);
        // Measured again after each emitter so the run covers all of them; it stays 0 if every
        // particle was skipped, and the draw loop then does nothing.
        runs[runCount - 1].vertexCount = vertices_.size() - runs[runCount - 1].firstVertex;
    }
    if (vertices_.empty()) return;
    particles_ = int(vertices_.size() / 4);

    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows with half as much to spare: 1000 bytes needed makes a store of 1500, which is kept
    // until a frame needs more.
    if (bytes > vboBytes_) vboBytes_ = bytes + bytes / 2;
    // A fresh store every frame, so the driver need not wait for last frame's draws to finish.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());

    gl.UseProgram(program_.Id());
    gl.UniformMatrix4fv(program_.Uniform(gl, "uViewProj"), 1, GL_FALSE, view.viewProj.m);
    gl.Uniform3f(program_.Uniform(gl, "uCameraPos"), view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    gl.Uniform3f(program_.Uniform(gl, "uFogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl.Uniform4f(program_.Uniform(gl, "uFogParams"), view.fogParams[0], view.fogParams[1], view.fogParams[2],
                 view.fogParams[3]);
    const GLint shapeUniform = program_.Uniform(gl, "uShape"), additiveUniform = program_.Uniform(gl, "uAdditive");
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Particles are hidden by the scene but must not hide one another, since they are not sorted
    // singly.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_STENCIL_TEST);
    gl.Enable(GL_BLEND);
    const GLsizei stride = sizeof(Vertex);
    for (int r = 0; r < runCount; ++r) {
        const Run& run = runs[r];
        const bool additive = run.key >= kShapes;
        // Additive light leaves the target's alpha alone; ordinary blending adds its coverage to
        // it.
        if (additive) gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.Uniform1i(shapeUniform, run.key % kShapes);
        gl.Uniform1i(additiveUniform, additive ? 1 : 0);
        // Long runs go in pieces the 16-bit indices reach, each from its own first vertex.
        for (size_t done = 0; done < run.vertexCount;) {
            // A run of 20000 quads goes as 16383 and then 3617.
            const size_t quads = std::min(size_t(kMaxQuadsPerDraw), (run.vertexCount - done) / 4);
            const size_t offset = (run.firstVertex + done) * sizeof(Vertex);
            // The indices start at 0 for each piece, so the attribute pointers move instead. They
            // refer to the buffer bound to GL_ARRAY_BUFFER, which must still be vbo_.
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + offsetof(Vertex, x)));
            gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + offsetof(Vertex, u)));
            gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                   reinterpret_cast<const void*>(offset + offsetof(Vertex, color)));
            gl.DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
            done += quads * 4;
        }
    }
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
    // Depth clears obey this mask as well as draws, so it must not be left off.
    gl.DepthMask(GL_TRUE);
}

} // namespace engine
