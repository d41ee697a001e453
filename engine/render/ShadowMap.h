#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/GlApi.h"

namespace engine {

// The sun's depth picture of the shadow casters near the camera: a square depth texture seen
// along the light, fitted each frame to where the casters and the near part of the view meet,
// so a car's shadow keeps fine texels whether it stands alone or among traffic. Only casters go
// in it (cars, people): the still scenery receives shadows but casts none, so the pass stays a
// handful of draw calls. The texture compares depths as it is sampled (sampler2DShadow, linear
// filtering), which GL ES 3.0 does as well as desktop GL.
class ShadowMap {
public:
    // Receivers this far behind the nearest caster along the light are still shadowed: deeper
    // ones are clamped to the far plane, which keeps them in shadow too.
    static constexpr float kDepthRange = 120;

    // Where the map lies this frame.
    struct Fit {
        Mat4 worldToClip;    // for drawing the casters into the map
        Mat4 worldToTexture; // for sampling it: x, y in 0..1 across the map, z the depth 0..1
        float metresPerTexel = 0;
        // False when no point of the box can be in a caster's shadow: outside the map across the
        // light, or nearer the sun than every caster. Surfaces that can skip the map's lookups.
        bool MayShade(const Bounds& world) const;
    };

    // Fits the map to the casters (world bounds) whose shadows can fall in the view slice
    // `viewCorners` (any eight points around what is to receive shadows). `keep[i]` says whether
    // caster i is drawn; none when no caster can shadow the slice.
    static std::optional<Fit> FitTo(const Vec3& lightDirection, const std::array<Vec3, 8>& viewCorners,
                                    const std::vector<Bounds>& casters, int resolution, std::vector<bool>& keep);

    // Makes (or remakes at a new size) the depth texture and its framebuffer. False if the driver
    // refuses them, with `error`.
    bool Ensure(const GlApi& gl, int size, std::string& error);
    void Destroy(const GlApi& gl);
    // Binds the map's framebuffer, sets the viewport to it and clears its depth.
    void BeginDraw(const GlApi& gl) const;
    GLuint Texture() const { return texture_; }
    int Size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

} // namespace engine
