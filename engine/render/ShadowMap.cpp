#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The narrowest map: a car alone gets texels of a centimetre or two, not finer, so its soft
// edge stays a few centimetres wide instead of turning into a hard line.
constexpr float kMinSideMetres = 16;
// Sides grow in whole steps, so a car driving into the fit does not rescale the texels (and
// make every shadow edge crawl) each frame.
constexpr float kSideStepMetres = 4;
constexpr float kMarginMetres = 0.5f;

struct LightBasis {
    Vec3 x, y, z; // z along the light; the same handedness as a camera's right, up, forward
    explicit LightBasis(const Vec3& direction) {
        z = direction.Normalized();
        Vec3 side = Cross(Vec3::Up(), z);
        if (side.LengthSquared() < 1e-6f) side = Cross(Vec3::Forward(), z); // the sun straight overhead
        x = side.Normalized();
        y = Cross(z, x);
    }
    Vec3 Of(const Vec3& p) const { return {Dot(p, x), Dot(p, y), Dot(p, z)}; }
};

Bounds InLight(const LightBasis& light, const Bounds& world) {
    Bounds out;
    for (int i = 0; i < 8; ++i)
        out.Encapsulate(light.Of({i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                                  i & 4 ? world.max.z : world.min.z}));
    return out;
}

bool OverlapsAcross(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}

} // namespace

std::optional<ShadowMap::Fit> ShadowMap::FitTo(const Vec3& lightDirection, const std::array<Vec3, 8>& viewCorners,
                                                const std::vector<Bounds>& casters, int resolution,
                                                std::vector<bool>& keep) {
    keep.assign(casters.size(), false);
    if (resolution <= 0 || lightDirection.LengthSquared() < 1e-12f) return std::nullopt;
    const LightBasis light(lightDirection);
    // A caster's shadow lies along the light from it: across the light, where it stands itself.
    Bounds view;
    for (const Vec3& corner : viewCorners) view.Encapsulate(light.Of(corner));
    Bounds used;
    for (size_t i = 0; i < casters.size(); ++i) {
        if (casters[i].IsEmpty()) continue;
        const Bounds b = InLight(light, casters[i]);
        if (!OverlapsAcross(b, view)) continue;
        keep[i] = true;
        used.Encapsulate(b.min);
        used.Encapsulate(b.max);
    }
    if (used.IsEmpty()) return std::nullopt;
    // Across the light: the casters, cut to the view (a shadow outside it is never seen).
    const float minX = std::max(used.min.x, view.min.x) - kMarginMetres;
    const float maxX = std::min(used.max.x, view.max.x) + kMarginMetres;
    const float minY = std::max(used.min.y, view.min.y) - kMarginMetres;
    const float maxY = std::min(used.max.y, view.max.y) + kMarginMetres;
    float side = std::max({maxX - minX, maxY - minY, kMinSideMetres});
    side = std::ceil(side / kSideStepMetres) * kSideStepMetres;
    // The centre on whole texels, so still shadows stay still while the camera moves.
    const float texel = side / float(resolution);
    const float cx = std::round((minX + maxX) * 0.5f / texel) * texel;
    const float cy = std::round((minY + maxY) * 0.5f / texel) * texel;
    // Along the light: from just before the first caster to well past the last.
    const float near = used.min.z - 1.0f, far = used.max.z + kDepthRange;

    Fit fit;
    fit.metresPerTexel = texel;
    const Vec3 rows[3] = {light.x * (2 / side), light.y * (2 / side), light.z * (2 / (far - near))};
    const float offsets[3] = {-cx * 2 / side, -cy * 2 / side, -near * 2 / (far - near) - 1};
    Mat4& clip = fit.worldToClip;
    for (int r = 0; r < 3; ++r) {
        clip.At(r, 0) = rows[r].x;
        clip.At(r, 1) = rows[r].y;
        clip.At(r, 2) = rows[r].z;
        clip.At(r, 3) = offsets[r];
    }
    // Clip space -1..1 to texture space 0..1.
    fit.worldToTexture = Mat4::Translation({0.5f, 0.5f, 0.5f}) * Mat4::Scale({0.5f, 0.5f, 0.5f}) * clip;
    return fit;
}

bool ShadowMap::Fit::MayShade(const Bounds& world) const {
    if (world.IsEmpty()) return false;
    Bounds t;
    for (int i = 0; i < 8; ++i)
        t.Encapsulate(worldToTexture.TransformPoint({i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                                                     i & 4 ? world.max.z : world.min.z}));
    return t.max.x > 0 && t.min.x < 1 && t.max.y > 0 && t.min.y < 1 && t.max.z > 0;
}

bool ShadowMap::Ensure(const GlApi& gl, int size, std::string& error) {
    if (fbo_ && size == size_) return true;
    Destroy(gl);
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of compared depths: four comparisons blended, the first step of softness.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // Depth only: desktop GL counts a framebuffer that would draw colour nowhere as incomplete.
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Destroy(gl);
        error = "the driver refuses a " + std::to_string(size) + " texel depth texture to draw into (status " +
                std::to_string(status) + ")";
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::Destroy(const GlApi& gl) {
    if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
    if (texture_) gl.DeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

void ShadowMap::BeginDraw(const GlApi& gl) const {
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.Viewport(0, 0, size_, size_);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine
